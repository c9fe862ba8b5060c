// UTF-8 <-> UTF-16 conversion and the UTF-16-unit measures that UI texts are counted and cut by.
// Malformed input never fails: each maximal invalid byte run (or lone surrogate) reads as U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace base {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Reads the code point at `pos` and moves `pos` past it; an invalid sequence yields U+FFFD and
// consumes its maximal invalid subpart (at least one byte). `pos` must be below `utf8.size()`.
char32_t DecodeUtf8(std::string_view utf8, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Whether the bytes are well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// The text as a UTF-16 text API would decode the bytes: valid UTF-8 comes back unchanged, each maximal
// invalid run becomes U+FFFD. A byte-order mark is kept.
std::string ToValidUtf8(std::string_view bytes);

// The number of UTF-16 units the text converts to.
std::size_t Utf16Length(std::string_view utf8);

// The longest prefix of at most `maxUnits` UTF-16 units; a surrogate pair that does not fit whole is
// dropped whole. The result is valid UTF-8.
std::string CutToUtf16Units(std::string_view utf8, std::size_t maxUnits);

// The text of UTF-16 units [start, start + length), clamped to the text. A surrogate pair split by
// either edge leaves a lone half, which reads as U+FFFD.
std::string Utf16Substring(std::string_view utf8, std::size_t start,
                           std::size_t length = std::u16string::npos);

// Unicode white space: the Zs, Zl and Zp categories plus U+0009-U+000D and U+0085.
bool IsWhiteSpace(char32_t codePoint);
// The text without leading and trailing white space; a view into `utf8`.
std::string_view TrimWhiteSpace(std::string_view utf8);
// The pieces between separators, empty ones included; views into `text`.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

}  // namespace base
