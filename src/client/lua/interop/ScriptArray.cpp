/*
 * Stores elements as std::any beside the array type and checks the index on every read and write.
 */
#include "client/lua/interop/ScriptArray.h"

#include <stdexcept>
#include <string>
#include <utility>

// type_ is declared before elements_, so it is already set when the default is taken through it;
// the parameter has been moved from by then.
ScriptArray::ScriptArray(ScriptTypePtr type, std::size_t length)
    : type_(std::move(type)), elements_(length, type_->Arguments().front()->Default()) {}

const std::any& ScriptArray::Get(std::size_t index) const {
  CheckIndex(index);
  return elements_[index];
}

void ScriptArray::Set(std::size_t index, std::any value) {
  CheckIndex(index);
  elements_[index] = std::move(value);
}

void ScriptArray::CheckIndex(std::size_t index) const {
  if (index >= elements_.size()) {
    throw std::out_of_range("index " + std::to_string(index) + " is outside the " + type_->Name() +
                            " of length " + std::to_string(elements_.size()));
  }
}
