// The absolute file URI of a local path, as web requests read local files: "file://" and the path with
// every byte outside the unreserved characters and "/" percent-escaped, so that names with "%", "#",
// blanks or non-ASCII letters reach the same file. A relative path gives a URI the request refuses.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string FileUri(std::string_view path);

}  // namespace platform
