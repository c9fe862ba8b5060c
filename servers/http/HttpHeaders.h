// The header fields of one HTTP message, in the order sent; names compare case-insensitively.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace servers {

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string_view TrimSpaces(std::string_view text);  // spaces and tabs at both ends
bool IsHttpToken(std::string_view text);             // a method or field name

class HttpHeaders {
 public:
  struct Field {
    std::string name;
    std::string value;
  };

  // Fields from "name: value" lines separated by CRLF; nullopt when a line is not one.
  static std::optional<HttpHeaders> Parse(std::string_view lines);

  void Add(std::string name, std::string value);
  void Remove(std::string_view name);
  // The value of the first field of that name.
  std::optional<std::string_view> Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name).has_value(); }
  const std::vector<Field>& Fields() const { return fields_; }

 private:
  std::vector<Field> fields_;
};

}  // namespace servers
