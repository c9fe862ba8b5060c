/*
 * Fills a class's member tables while it is being declared and tells whether one class derives
 * from another. Instance members and static members are two separate sets of names; within each, a
 * name belongs either to a property or to a group of overloads, whichever was declared first. A
 * clash is logged and leaves the tables as they were.
 */
#include "script/detail/ClassInfo.h"

#include "base/Log.h"

namespace script::detail {

namespace {

template <class Members, class Others>
Overloads* Named(const ClassInfo& cls, Members& members, const Others& others, std::string_view member,
                 int firstArgument) {
  // Only the opposite kind of member is a clash. A function name met again yields the same
  // Overloads, which is how SetParent can be declared twice on one class.
  if (others.find(member) != others.end()) {
    base::Log::Error("script", cls.Qualified(member) + " is a property; the function is not bound");
    return nullptr;
  }
  auto found = members.find(member);
  if (found == members.end()) {
    found = members.emplace(std::string(member), std::make_unique<Overloads>()).first;
    found->second->name = cls.Qualified(member);
    found->second->firstArgument = firstArgument;
  }
  return found->second.get();
}

template <class Properties, class Functions>
bool Add(const ClassInfo& cls, Properties& properties, const Functions& functions, std::string_view member,
         Property property) {
  if (properties.find(member) != properties.end() || functions.find(member) != functions.end()) {
    base::Log::Error("script", cls.Qualified(member) + " is declared twice; the first declaration stays");
    return false;
  }
  property.name = cls.Qualified(member);
  properties.emplace(std::string(member), std::make_unique<Property>(std::move(property)));
  return true;
}

}  // namespace

bool ClassInfo::IsA(const ClassInfo& other) const {
  // The walk starts at the class itself, so a class counts as its own kind.
  for (const ClassInfo* c = this; c; c = c->base) {
    if (c == &other) return true;
  }
  return false;
}

Overloads* ClassInfo::MethodNamed(std::string_view member) {
  return Named(*this, methods, properties, member, 2);
}

// A static function is called without a receiver, so its arguments begin at index 1 and not 2.
Overloads* ClassInfo::StaticNamed(std::string_view member) {
  return Named(*this, statics, staticProperties, member, 1);
}

bool ClassInfo::AddProperty(std::string_view member, Property property) {
  return Add(*this, properties, methods, member, std::move(property));
}

bool ClassInfo::AddStaticProperty(std::string_view member, Property property) {
  return Add(*this, staticProperties, statics, member, std::move(property));
}

Overloads& ClassInfo::ConstructorOverloads() {
  if (!constructors) {
    constructors = std::make_unique<Overloads>();
    constructors->name = name;
    // Lua's __call passes the class table itself at index 1.
    constructors->firstArgument = 2;
  }
  return *constructors;
}

}  // namespace script::detail
