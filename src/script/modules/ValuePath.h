// Where inside a nested value an encoding error happened, so the message can point at the bad field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace script::modules {

// Built innermost-first: each level prepends its step while the failure unwinds to the top.
class ValuePath {
 public:
  void PrependField(std::string_view name);
  void PrependIndex(std::size_t index);
  void PrependKey(std::string_view key);

  // The message, followed by " (at a.b[2])" when the failure was below the top level.
  std::string Describe(std::string_view message) const;

 private:
  std::string path_;
};

}  // namespace script::modules
