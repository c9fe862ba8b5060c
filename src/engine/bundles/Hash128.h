// A 128-bit content hash (a bundle's MD5), shown as 32 lower-case hexadecimal characters.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Holds 16 hash bytes and converts them to and from hexadecimal text, high digit first. The
// default value is all zero, which IsValid reports as no hash.
struct Hash128 {
  std::array<std::uint8_t, 16> bytes{};

  bool IsValid() const {
    for (std::uint8_t b : bytes) {
      if (b != 0) return true;
    }
    return false;
  }
  std::string ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes) {
      // The high half of the byte comes first: 0xa7 gives "a7", the order Parse expects.
      text += kDigits[b >> 4];
      text += kDigits[b & 15];
    }
    return text;
  }
  // From 32 hexadecimal characters, either case.
  static std::optional<Hash128> Parse(std::string_view hex) {
    if (hex.size() != 32) return std::nullopt;
    Hash128 hash;
    for (std::size_t i = 0; i < 32; ++i) {
      const char c = hex[i];
      int digit = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
      // One bad character rejects the whole text, so no partly filled hash gets out.
      if (digit < 0) return std::nullopt;
      // Even positions fill the high half and odd ones the low half: "a7" gives 0xa0, then 0xa7.
      hash.bytes[i / 2] = static_cast<std::uint8_t>(hash.bytes[i / 2] | (i % 2 == 0 ? digit << 4 : digit));
    }
    return hash;
  }
  friend bool operator==(const Hash128&, const Hash128&) = default;
};

}  // namespace engine
