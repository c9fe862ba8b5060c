// One request as the server read it, handed to the test's handlers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "servers/http/HttpHeaders.h"
#include "servers/http/MultipartForm.h"

namespace servers {

struct HttpRequest {
  std::string method;
  std::string target;  // as sent on the request line
  std::string path;    // percent-decoded, repeated slashes collapsed: the key handlers and faults use
  std::string query;   // what followed '?', undecoded
  std::string version;
  HttpHeaders headers;
  std::string body;
  MultipartForm form;  // the parts of a multipart/form-data body, empty for any other body

  // Parses the request line and header lines (without the blank line that ends them); nullopt when
  // any of them is malformed.
  static std::optional<HttpRequest> ParseHead(std::string_view head);
};

// The value of a hexadecimal digit of either case, or -1.
int HexValue(char c);

// Percent-decodes an origin-form path and collapses repeated slashes. nullopt when it does not start
// with '/', has a bad escape, or decodes to a NUL byte.
std::optional<std::string> NormalizePath(std::string_view raw);

}  // namespace servers
