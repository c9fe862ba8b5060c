/*
 * Keeps the entries in a vector in the order they were added and finds a key by walking it with
 * the key type's Equal. Lookups therefore take time in proportion to the count, and keys need
 * neither a hash nor an ordering. Set and Add both search first, which keeps keys unique.
 */
#include "client/lua/interop/ScriptDictionary.h"

#include <algorithm>
#include <stdexcept>

ScriptDictionary::ScriptDictionary(ScriptTypePtr type) : type_(std::move(type)) {}

std::vector<ScriptDictionary::Entry>::const_iterator ScriptDictionary::Find(const std::any& key) const {
  const ScriptType& keyType = *KeyType();
  return std::find_if(entries_.begin(), entries_.end(),
                      [&](const Entry& entry) { return keyType.Equal(entry.first, key); });
}

bool ScriptDictionary::ContainsKey(const std::any& key) const {
  return Find(key) != entries_.end();
}

const std::any& ScriptDictionary::Get(const std::any& key) const {
  const auto found = Find(key);
  if (found == entries_.end()) throw std::out_of_range("the key is not in the " + type_->Name());
  return found->second;
}

void ScriptDictionary::Set(std::any key, std::any value) {
  const auto found = Find(key);
  if (found == entries_.end()) {
    entries_.emplace_back(std::move(key), std::move(value));
  } else {
    // Find gives a const iterator, so its offset is used to reach the writable entry. The entry
    // keeps its old key and its place in the order.
    entries_[static_cast<std::size_t>(found - entries_.begin())].second = std::move(value);
  }
}

void ScriptDictionary::Add(std::any key, std::any value) {
  if (ContainsKey(key)) throw std::invalid_argument("the key is already in the " + type_->Name());
  entries_.emplace_back(std::move(key), std::move(value));
}

bool ScriptDictionary::Remove(const std::any& key) {
  const auto found = Find(key);
  if (found == entries_.end()) return false;
  // Later entries move down one place, so the order of the rest holds.
  entries_.erase(found);
  return true;
}

std::vector<std::any> ScriptDictionary::Keys() const {
  std::vector<std::any> keys;
  keys.reserve(entries_.size());
  for (const Entry& entry : entries_) keys.push_back(entry.first);
  return keys;
}
