/*
 * Splits a multipart/form-data body into named parts that own their bytes. Parse takes the
 * boundary from the Content-Type value, then walks the body with one position that moves from a
 * delimiter over the part's headers and data to the next delimiter. ParseHeaderValue reads both
 * that Content-Type and each part's Content-Disposition, so one set of quoting rules covers the
 * two. A fault in a later part discards the parts already gathered.
 */
#include "servers/http/MultipartForm.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "servers/http/HttpHeaders.h"

namespace servers {
namespace {

constexpr std::string_view kCrlf = "\r\n";

std::string Lower(std::string_view s) {
  std::string out(s);
  // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
  // char can hold.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// A header value of the shape `token; name=value; name="quoted value"`.
struct HeaderValue {
  std::string token;
  std::vector<std::pair<std::string, std::string>> params;  // names in lower case

  // Compares exactly against names already lowered, so callers must ask in lower case. The first
  // of repeated names wins.
  const std::string* Param(std::string_view name) const {
    for (const auto& [key, value] : params) {
      if (key == name) return &value;
    }
    return nullptr;
  }
};

std::optional<HeaderValue> ParseHeaderValue(std::string_view text) {
  HeaderValue out;
  size_t pos = text.find(';');
  out.token = Lower(TrimSpaces(text.substr(0, pos)));
  // Each turn starts with pos on a ';' and leaves it on the next one, or at npos, which ends the
  // loop.
  while (pos != std::string_view::npos && pos < text.size()) {
    ++pos;  // past ';'
    size_t eq = text.find('=', pos);
    if (eq == std::string_view::npos) {
      if (TrimSpaces(text.substr(pos)).empty()) break;  // a trailing ';'
      return std::nullopt;
    }
    std::string name = Lower(TrimSpaces(text.substr(pos, eq - pos)));
    pos = eq + 1;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    std::string value;
    if (pos < text.size() && text[pos] == '"') {
      ++pos;
      bool closed = false;
      while (pos < text.size()) {
        char c = text[pos++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash makes the next character literal: "a\"b" gives a"b, and the inner quote does
        // not close the value.
        if (c == '\\' && pos < text.size()) c = text[pos++];
        value.push_back(c);
      }
      if (!closed) return std::nullopt;
      // Text between the closing quote and the next ';' is skipped.
      pos = text.find(';', pos);
    } else {
      size_t end = text.find(';', pos);
      value = std::string(TrimSpaces(text.substr(pos, end == std::string_view::npos ? end : end - pos)));
      pos = end;
    }
    out.params.emplace_back(std::move(name), std::move(value));
  }
  return out;
}

}  // namespace

bool MultipartForm::IsForm(std::string_view contentType) {
  std::optional<HeaderValue> value = ParseHeaderValue(contentType);
  return value && value->token == "multipart/form-data";
}

std::optional<MultipartForm> MultipartForm::Parse(std::string_view contentType, std::string_view body) {
  std::optional<HeaderValue> type = ParseHeaderValue(contentType);
  if (!type || type->token != "multipart/form-data") return std::nullopt;
  const std::string* boundary = type->Param("boundary");
  if (!boundary || boundary->empty()) return std::nullopt;
  const std::string delimiter = "--" + *boundary;
  // The line break before a delimiter belongs to the delimiter, not the data: with boundary x,
  // "hi\r\n--x" ends a part whose data is "hi".
  const std::string innerDelimiter = std::string(kCrlf) + delimiter;

  // The first delimiter opens the body or follows a preamble line.
  size_t pos;
  if (body.starts_with(delimiter)) {
    pos = delimiter.size();
  } else {
    pos = body.find(innerDelimiter);
    if (pos == std::string_view::npos) return std::nullopt;
    pos += innerDelimiter.size();
  }

  MultipartForm form;
  while (true) {
    // Two dashes directly after a delimiter mark the closing one; whatever follows them is
    // ignored.
    if (body.substr(pos).starts_with("--")) return form;
    while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t')) ++pos;
    if (!body.substr(pos).starts_with(kCrlf)) return std::nullopt;
    pos += kCrlf.size();

    std::string_view headerBlock;
    // A blank line here means the part has no headers. The search below would miss it and could
    // take data for headers.
    if (body.substr(pos).starts_with(kCrlf)) {
      pos += kCrlf.size();
    } else {
      size_t end = body.find("\r\n\r\n", pos);
      if (end == std::string_view::npos) return std::nullopt;
      headerBlock = body.substr(pos, end - pos);
      pos = end + 4;
    }
    // For an empty part the delimiter starts right at pos, so dataEnd equals pos and the data is
    // empty.
    size_t dataEnd = body.find(innerDelimiter, pos);
    if (dataEnd == std::string_view::npos) return std::nullopt;

    std::optional<HttpHeaders> headers = HttpHeaders::Parse(headerBlock);
    if (!headers) return std::nullopt;
    std::optional<std::string_view> disposition = headers->Find("Content-Disposition");
    if (!disposition) return std::nullopt;
    std::optional<HeaderValue> parsed = ParseHeaderValue(*disposition);
    if (!parsed || parsed->token != "form-data" || !parsed->Param("name")) return std::nullopt;

    MultipartPart part;
    part.name = *parsed->Param("name");
    if (const std::string* fileName = parsed->Param("filename")) part.fileName = *fileName;
    part.contentType = std::string(headers->Find("Content-Type").value_or("text/plain"));
    part.data = std::string(body.substr(pos, dataEnd - pos));
    form.parts_.push_back(std::move(part));
    pos = dataEnd + innerDelimiter.size();
  }
}

const MultipartPart* MultipartForm::Find(std::string_view name) const {
  for (const MultipartPart& part : parts_) {
    if (part.name == name) return &part;
  }
  return nullptr;
}

}  // namespace servers
