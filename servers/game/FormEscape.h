// The game server's form escaping of reply and request texts, written apart from the client's: a blank
// is "+", and control bytes, bytes above 126 and the reserved characters are "%" with two lower-case hex
// digits; unescaping reads "+" as a blank and "%XX" as that byte.
#pragma once

#include <string>
#include <string_view>

namespace servers::game {

std::string FormEscape(std::string_view text);
// A "%" not followed by two hex digits stays as it is.
std::string FormUnescape(std::string_view text);

}  // namespace servers::game
