/*
 * Turns text into its escaped form and back, one byte at a time. Because "+" and "%" are
 * themselves reserved, a literal one is escaped and cannot be mistaken for a blank or an escape on
 * the way back.
 */
#include "servers/game/FormEscape.h"

#include <cstdio>

#include "servers/http/HttpRequest.h"

namespace servers::game {
namespace {

constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

}  // namespace

std::string FormEscape(std::string_view text) {
  std::string out;
  // Room for the worst case, in which each byte becomes three characters.
  out.reserve(text.size() * 3);
  for (const char c : text) {
    // As a signed char, a byte above 127 would be negative and print wrongly.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      out += '+';
    } else if (byte < 32 || byte > 126 || kReserved.find(c) != std::string_view::npos) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

std::string FormUnescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      // "%3d" gives 3 * 16 + 13 = 61, which is "=".
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace servers::game
