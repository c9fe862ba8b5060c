// Helpers of the client tests: hex and file conversions, and the checked-in data of tests/client/data.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "base/Bytes.h"

namespace keel::test {

inline base::Bytes FromHex(std::string_view hex) {
  base::Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

inline std::string ReadTextFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadClientTestData(std::string_view name) {
  return ReadTextFile(std::filesystem::path(KEEL_TEST_DATA_DIR) / name);
}

}  // namespace keel::test
