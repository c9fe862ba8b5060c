/*
 * Keeps the component types and answers questions about their names and ancestry. Types are
 * compared by address, so a copy of a record is a different type.
 */
#include "engine/ComponentType.h"

namespace engine {

bool ComponentType::IsA(const ComponentType& other) const {
  for (const ComponentType* t = this; t; t = t->base) {
    if (t == &other) return true;
  }
  return false;
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

const ComponentType& TypeRegistry::Add(ComponentType type) {
  // Each record has its own allocation, so references already given out survive the vector's
  // growth.
  types_.push_back(std::make_unique<ComponentType>(std::move(type)));
  return *types_.back();
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
  for (const auto& t : types_) {
    if (t->fullName == name) return t.get();
  }
  // A second pass, so a full name registered late still wins over an equal short name registered
  // early.
  for (const auto& t : types_) {
    if (t->name == name) return t.get();
  }
  return nullptr;
}

std::vector<const ComponentType*> TypeRegistry::All() const {
  std::vector<const ComponentType*> all;
  for (const auto& t : types_) all.push_back(t.get());
  return all;
}

}  // namespace engine
