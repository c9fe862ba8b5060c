#include "script/modules/ValuePath.h"

namespace script::modules {

// Steps are inserted piece by piece: GCC 12 warns falsely about `"[" + std::string(...)` at -O3.

void ValuePath::PrependField(std::string_view name) {
  path_.insert(0, name).insert(0, 1, '.');
}

void ValuePath::PrependIndex(std::size_t index) {
  PrependKey(std::to_string(index));
}

void ValuePath::PrependKey(std::string_view key) {
  path_.insert(0, 1, ']').insert(0, key).insert(0, 1, '[');
}

std::string ValuePath::Describe(std::string_view message) const {
  std::string text(message);
  if (!path_.empty()) {
    text += " (at ";
    text += path_.front() == '.' ? path_.substr(1) : path_;
    text += ')';
  }
  return text;
}

}  // namespace script::modules
