/*
 * Escapes and unescapes text byte by byte, using a table of reserved characters built at compile
 * time.
 */
#include "client/net/detail/UrlEscape.h"

#include <array>

namespace net::detail {
namespace {

constexpr std::array<bool, 256> ReservedTable() {
  std::array<bool, 256> reserved{};
  for (unsigned char c : std::string_view("@&;:<>=?\"'/\\!#%+$,{}|^[]`")) reserved[c] = true;
  return reserved;
}
constexpr std::array<bool, 256> kReserved = ReservedTable();

int Nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string UrlEscape(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (const char c : text) {
    // A plain char may be signed; without the cast, bytes above 127 could give a negative table
    // index.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      out += '+';
    } else if (byte < 32 || byte > 126 || kReserved[byte]) {
      out += '%';
      // The high four bits come first: "/" is 0x2f and becomes "%2f".
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

std::string UrlUnescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Both digits must lie inside the text, so a trailing "%4" is copied unchanged. For "%41" the
    // digits 4 and 1 give 4 * 16 + 1 = 65, the letter A.
    const int high = c == '%' && i + 2 < text.size() ? Nibble(text[i + 1]) : -1;
    const int low = high >= 0 ? Nibble(text[i + 2]) : -1;
    if (c == '+') {
      out += ' ';
    } else if (low >= 0) {
      out += static_cast<char>(high * 16 + low);
      // Skips the two digits; the loop's own increment passes the "%".
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace net::detail
