/*
 * Keeps header fields in a list, so order and repeated names survive, and looks them up by a
 * linear search that ignores case. Parsing splits the text at CRLF and each line at its first
 * colon, and one bad line refuses the whole text.
 */
#include "servers/http/HttpHeaders.h"

#include <algorithm>
#include <cctype>

namespace servers {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter because tolower is undefined for negative values, which a plain char
           // above 0x7f may have.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool IsHttpToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
  });
}

std::optional<HttpHeaders> HttpHeaders::Parse(std::string_view lines) {
  HttpHeaders headers;
  while (!lines.empty()) {
    size_t end = lines.find("\r\n");
    std::string_view line = lines.substr(0, end);
    lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 2);
    size_t colon = line.find(':');
    // A space before the colon is refused too, since the name must be a token.
    if (colon == std::string_view::npos || !IsHttpToken(line.substr(0, colon))) return std::nullopt;
    // Only the first colon splits, so "Host: a:80" keeps "a:80" as its value.
    headers.Add(std::string(line.substr(0, colon)), std::string(TrimSpaces(line.substr(colon + 1))));
  }
  return headers;
}

void HttpHeaders::Add(std::string name, std::string value) {
  fields_.push_back({std::move(name), std::move(value)});
}

void HttpHeaders::Remove(std::string_view name) {
  std::erase_if(fields_, [&](const Field& f) { return EqualsIgnoreCase(f.name, name); });
}

std::optional<std::string_view> HttpHeaders::Find(std::string_view name) const {
  for (const Field& f : fields_) {
    // The view points into the stored field, so a later Add or Remove can leave it dangling.
    if (EqualsIgnoreCase(f.name, name)) return std::string_view(f.value);
  }
  return std::nullopt;
}

}  // namespace servers
