// The byte buffer every service passes around, a read-only view of one, and the text conversions.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline Bytes ToBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}
inline std::string ToString(ByteView bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace base
