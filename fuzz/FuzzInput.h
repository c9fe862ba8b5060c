// What every harness shares: the fuzzer's bytes as the types the parsers take. Linking this also keeps
// the log quiet, so refusals, which are what hostile input mostly gives, cost no console writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/Bytes.h"

namespace fuzz {

// The output cap the decoder harnesses pass: what is fuzzed is the cap's logic, and a bomb that runs to
// the client's 64 MiB on every mutation would slow the fuzzer to a crawl.
inline constexpr std::size_t kOutputCap = std::size_t{4} << 20;

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
inline base::ByteView View(const std::uint8_t* data, std::size_t size) {
  return {data, size};
}
inline base::Bytes Copy(const std::uint8_t* data, std::size_t size) {
  return base::Bytes(data, data + size);
}

// Splits the input at its first NUL byte: the part before, and the rest (empty when there is none).
std::pair<std::string_view, std::string_view> SplitAtNul(std::string_view input);

// A broken invariant: says which and aborts, which the fuzzer reports as a crash with this input.
[[noreturn]] void Broken(std::string_view what);

}  // namespace fuzz
