/*
 * Stores class declarations under both their script name and their C++ type, and links each to its
 * base whichever of the two is declared first. byName_ owns the records and byType_ points to the
 * same ones, so both must be filled together. Records live on the heap, so references handed out
 * stay valid as the maps grow.
 */
#include "script/Binder.h"

#include "script/detail/StateCore.h"

#include "base/Log.h"

namespace script {

Binder::Binder() {
  // Conversions are found by exact type, so char, signed char and unsigned char, or long and long
  // long, need separate entries even where their sizes agree.
  AddHotfixType<bool>();
  AddHotfixType<char>();
  AddHotfixType<signed char>();
  AddHotfixType<unsigned char>();
  AddHotfixType<short>();
  AddHotfixType<unsigned short>();
  AddHotfixType<int>();
  AddHotfixType<unsigned>();
  AddHotfixType<long>();
  AddHotfixType<unsigned long>();
  AddHotfixType<long long>();
  AddHotfixType<unsigned long long>();
  AddHotfixType<float>();
  AddHotfixType<double>();
  AddHotfixType<std::string>();
  AddHotfixType<const char*>();
  AddHotfixType<base::Bytes>();
}

Binder::~Binder() = default;

// Built on the first call, so registration code may use it during static initialisation in any
// order.
Binder& Binder::Global() {
  static Binder binder;
  return binder;
}

detail::ClassInfo& Binder::Declare(std::string_view name, std::type_index type, detail::ClassKind kind) {
  const auto byType = byType_.find(type);
  const auto byName = byName_.find(name);
  // The same type and name again gives the existing record, so several registration functions can
  // add to one class.
  if (byType != byType_.end() && byType->second->name == name) return *byType->second;
  if (byType != byType_.end() || byName != byName_.end()) {
    const std::string bound = byType != byType_.end() ? byType->second->name : byName->first;
    base::Log::Error("script", "class '" + std::string(name) + "' clashes with the bound class '" + bound +
                                   "'; its declarations are ignored");
    // The caller still gets a usable record, so its chained declarations work, but no lookup reads
    // rejected_.
    return *rejected_.emplace_back(std::make_unique<detail::ClassInfo>(std::string(name), type, kind));
  }
  auto info = std::make_unique<detail::ClassInfo>(std::string(name), type, kind);
  // Taken before info is moved from; the move hands over the pointer and leaves the object in
  // place.
  detail::ClassInfo& cls = *info;
  byName_.emplace(cls.name, std::move(info));
  byType_.emplace(type, &cls);
  // Links classes that named this type as their base before it was declared, for which SetBase()
  // had to leave base null.
  for (auto& [otherName, other] : byName_) {
    if (other->baseType == type) other->base = &cls;
  }
  return cls;
}

// For records toBase adjusts the address, since a base may sit at an offset inside the object;
// engine objects pass null.
void Binder::SetBase(detail::ClassInfo& cls, std::type_index base, void* (*toBase)(void*)) {
  cls.baseType = base;
  cls.toBase = toBase;
  const auto found = byType_.find(base);
  cls.base = found != byType_.end() ? found->second : nullptr;
}

const detail::ClassInfo* Binder::Find(std::type_index type) const {
  const auto found = byType_.find(type);
  return found != byType_.end() ? found->second : nullptr;
}

const detail::ClassInfo* Binder::FindNamed(std::string_view name) const {
  const auto found = byName_.find(name);
  return found != byName_.end() ? found->second.get() : nullptr;
}

const Binder* Binder::Of(lua_State* L) {
  const detail::StateCore* core = detail::CoreOf(L);
  return core ? core->binder : nullptr;
}

std::vector<const detail::ClassInfo*> Binder::Classes() const {
  std::vector<const detail::ClassInfo*> classes;
  for (const auto& [name, cls] : byName_) classes.push_back(cls.get());
  return classes;
}

const detail::HotfixConversion* Binder::FindHotfixConversion(std::type_index type) const {
  const auto found = hotfixTypes_.find(type);
  return found != hotfixTypes_.end() ? &found->second : nullptr;
}

}  // namespace script
