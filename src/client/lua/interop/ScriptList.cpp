/*
 * Holds the elements as std::any in a vector and leaves their meaning to the element type.
 * Positions are checked by CheckIndex before the vector is touched, so a bad index throws and
 * leaves the list unchanged. The values themselves are not checked against the element type here.
 */
#include "client/lua/interop/ScriptList.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

ScriptList::ScriptList(ScriptTypePtr type) : type_(std::move(type)) {}

const std::any& ScriptList::Get(std::size_t index) const {
  CheckIndex(index, elements_.size());
  return elements_[index];
}

void ScriptList::Set(std::size_t index, std::any value) {
  CheckIndex(index, elements_.size());
  elements_[index] = std::move(value);
}

void ScriptList::Add(std::any value) {
  elements_.push_back(std::move(value));
}

void ScriptList::Insert(std::size_t index, std::any value) {
  // One more than the count is allowed as the end: with 3 elements, index 3 appends and 4 throws.
  CheckIndex(index, elements_.size() + 1);
  elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
}

void ScriptList::RemoveAt(std::size_t index) {
  CheckIndex(index, elements_.size());
  elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool ScriptList::Contains(const std::any& value) const {
  const ScriptType& element = *ElementType();
  // Equality is the element type's, since std::any has none.
  return std::any_of(elements_.begin(), elements_.end(),
                     [&](const std::any& held) { return element.Equal(held, value); });
}

void ScriptList::CheckIndex(std::size_t index, std::size_t end) const {
  if (index >= end) {
    throw std::out_of_range("index " + std::to_string(index) + " is outside the " + type_->Name() + " of " +
                            std::to_string(elements_.size()) + " elements");
  }
}
