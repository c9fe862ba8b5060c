// The named parts of a multipart/form-data request body, as an upload handler reads them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace servers {

struct MultipartPart {
  std::string name;
  std::string fileName;     // empty when the part names no file
  std::string contentType;  // "text/plain" when the part names none, as forms default to
  std::string data;
};

class MultipartForm {
 public:
  // True when a Content-Type value names multipart/form-data, whatever its parameters.
  static bool IsForm(std::string_view contentType);
  // nullopt when the boundary parameter is missing, or the body does not follow it up to the closing
  // delimiter, or a part has no name: a truncated upload must not reach a handler as a smaller form.
  static std::optional<MultipartForm> Parse(std::string_view contentType, std::string_view body);

  const std::vector<MultipartPart>& Parts() const { return parts_; }
  // The first part of that name, or null.
  const MultipartPart* Find(std::string_view name) const;

 private:
  std::vector<MultipartPart> parts_;
};

}  // namespace servers
