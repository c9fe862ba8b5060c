/*
 * Turns the text of a request head into its parts, refusing the whole head as soon as one part is
 * malformed. The target is cut at the question mark before its path is decoded, so an escaped %3F
 * stays part of the path.
 */
#include "servers/http/HttpRequest.h"

namespace servers {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> NormalizePath(std::string_view raw) {
  if (raw.empty() || raw.front() != '/') return std::nullopt;
  std::string decoded;
  decoded.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '%') {
      // Both digits must be present: "/a%4" ends too early and is refused.
      if (i + 2 >= raw.size()) return std::nullopt;
      int high = HexValue(raw[i + 1]);
      int low = HexValue(raw[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    if (c == '\0') return std::nullopt;
    // This looks at the decoded character, so "/a%2F/b" becomes "/a/b" as "/a//b" does. Dot
    // segments such as ".." stay as they are, and whoever maps the path to a file has to deal with
    // them.
    if (c == '/' && !decoded.empty() && decoded.back() == '/') continue;
    decoded.push_back(c);
  }
  return decoded;
}

std::optional<HttpRequest> HttpRequest::ParseHead(std::string_view head) {
  size_t lineEnd = head.find("\r\n");
  std::string_view requestLine = head.substr(0, lineEnd);
  std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);

  size_t firstSpace = requestLine.find(' ');
  size_t lastSpace = requestLine.rfind(' ');
  // With no space at all, or just one, there are not three parts to take.
  if (firstSpace == std::string_view::npos || lastSpace == firstSpace) return std::nullopt;
  HttpRequest request;
  request.method = std::string(requestLine.substr(0, firstSpace));
  request.target = std::string(requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1));
  request.version = std::string(requestLine.substr(lastSpace + 1));
  // The target is what lies between the first and last space, so a space left inside it, as in
  // "GET /a b HTTP/1.1", shows up here.
  if (!IsHttpToken(request.method) || request.target.empty() ||
      request.target.find(' ') != std::string::npos ||
      (request.version != "HTTP/1.1" && request.version != "HTTP/1.0")) {
    return std::nullopt;
  }

  std::string_view target = request.target;
  size_t question = target.find('?');
  if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
  std::optional<std::string> path = NormalizePath(target.substr(0, question));
  if (!path) return std::nullopt;
  request.path = std::move(*path);

  std::optional<HttpHeaders> headers = HttpHeaders::Parse(rest);
  if (!headers) return std::nullopt;
  request.headers = std::move(*headers);
  return request;
}

}  // namespace servers
