/*
 * Converts text between UTF-8 and UTF-16, and validates, measures, cuts, trims and splits it. The
 * functions that walk UTF-8 loop over DecodeUtf8 with a position it advances, so they agree on
 * where a malformed sequence ends. AppendUtf8 is the matching writer and replaces what cannot be
 * encoded. Utf16Substring goes through a UTF-16 copy because its offsets count units, not bytes.
 */
#include "base/Utf.h"

#include <cstdint>

namespace base {
namespace {

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Code points past the 16-bit range take a surrogate pair: U+1F600 counts 2, U+FFFD counts 1.
std::size_t Utf16Units(char32_t codePoint) {
  return codePoint >= 0x10000 ? 2 : 1;
}

}  // namespace

char32_t DecodeUtf8(std::string_view utf8, std::size_t& pos) {
  // The cast keeps bytes from 0x80 up positive where char is signed. Advancing `pos` before any
  // check guarantees progress, so the callers' loops end even on malformed input.
  const auto lead = static_cast<std::uint8_t>(utf8[pos++]);
  if (lead < 0x80) return lead;

  // The well-formed sequences: the second byte's range depends on the lead byte, which rules out
  // overlong forms, surrogates and code points above U+10FFFF.
  int trailing = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  char32_t codePoint = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    trailing = 1;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trailing = 2;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    // ED A0 80 would decode to the surrogate U+D800. A0 is above 9F, so only ED is consumed; A0
    // and 80 then fail as lead bytes, giving three U+FFFD in all.
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trailing = 3;
    codePoint = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // Reached by a stray continuation byte (80-BF) and by C0, C1 and F5-FF, which start no
    // well-formed sequence.
    return kReplacementCharacter;
  }

  for (int i = 0; i < trailing; ++i) {
    if (pos >= utf8.size()) return kReplacementCharacter;
    const auto byte = static_cast<std::uint8_t>(utf8[pos]);
    if (byte < low || byte > high) return kReplacementCharacter;  // the byte may start the next sequence
    // Each trailing byte adds six bits. E2 82 AC runs 0x2, 0x82, 0x20AC.
    codePoint = (codePoint << 6) | (byte & 0x3F);
    ++pos;
    // Only the second byte has a narrowed range; later ones take the full 80-BF.
    low = 0x80;
    high = 0xBF;
  }
  return codePoint;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacementCharacter;
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

bool IsValidUtf8(std::string_view bytes) {
  constexpr std::string_view kEncodedReplacement = "\xEF\xBF\xBD";
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t start = pos;
    // U+FFFD may also be real text, so the result alone does not prove an error. Only EF BF BD
    // decodes to it legitimately, hence the comparison with the bytes consumed.
    if (DecodeUtf8(bytes, pos) == kReplacementCharacter &&
        bytes.substr(start, pos - start) != kEncodedReplacement) {
      return false;
    }
  }
  return true;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: four bytes give at most two units, and an invalid run of at least one
  // byte gives one.
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t codePoint = DecodeUtf8(utf8, pos);
    if (codePoint >= 0x10000) {
      // U+1F600 leaves offset 0xF600; its upper bits 0x3D and lower ten bits 0x200 give the pair
      // D83D DE00.
      const char32_t offset = codePoint - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(codePoint));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  // Exact for ASCII only; a single unit can need three bytes, and the string then grows.
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD there
    }
  }
  return out;
}

std::string ToValidUtf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t at = pos;
    if (DecodeUtf8(bytes, pos) == kReplacementCharacter && bytes.substr(at, pos - at) != "\xEF\xBF\xBD") {
      // Steps back to the start of the malformed sequence, so that the second loop decodes it
      // again and writes its U+FFFD.
      pos = at;
      break;
    }
  }
  // The break leaves `pos` below the size, so equality means that nothing malformed was found.
  if (pos == bytes.size()) return std::string(bytes);
  std::string out(bytes.substr(0, pos));
  while (pos < bytes.size()) AppendUtf8(out, DecodeUtf8(bytes, pos));
  return out;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < utf8.size();) units += Utf16Units(DecodeUtf8(utf8, pos));
  return units;
}

std::string CutToUtf16Units(std::string_view utf8, std::size_t maxUnits) {
  std::string out;
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t codePoint = DecodeUtf8(utf8, pos);
    units += Utf16Units(codePoint);
    // Checked before appending, so a pair is never halved: with `maxUnits` 1, U+1F600 raises the
    // count to 2 and the result stays empty.
    if (units > maxUnits) break;
    AppendUtf8(out, codePoint);
  }
  return out;
}

std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length) {
  const std::u16string utf16 = Utf8ToUtf16(utf8);
  // Also keeps substr from throwing, which it does for a start beyond the end. An oversized
  // `length` is clamped by substr itself.
  if (start >= utf16.size()) return {};
  return Utf16ToUtf8(std::u16string_view(utf16).substr(start, length));
}

bool IsWhiteSpace(char32_t codePoint) {
  switch (codePoint) {
    case 0x0020:
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return (codePoint >= 0x0009 && codePoint <= 0x000D) || (codePoint >= 0x2000 && codePoint <= 0x200A);
  }
}

std::string_view TrimWhiteSpace(std::string_view utf8) {
  // The size serves as the mark for "nothing found yet". For two spaces, "a" and a space, `begin`
  // becomes 2 and `end` 3; all-white text leaves `begin` at or above `end` and gives an empty
  // view.
  std::size_t begin = utf8.size();
  std::size_t end = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t at = pos;
    if (!IsWhiteSpace(DecodeUtf8(utf8, pos))) {
      if (begin == utf8.size()) begin = at;
      end = pos;
    }
  }
  return begin < end ? utf8.substr(begin, end - begin) : utf8.substr(0, 0);
}

// Empty text gives one empty piece, and a trailing separator adds an empty last one. The search is
// bytewise, so in valid UTF-8 an ASCII separator cannot match inside a longer sequence.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace base
