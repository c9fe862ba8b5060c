// Version lists as a test's update server publishes them, written from the format alone.
#pragma once

#include <map>
#include <string>

#include "base/Bytes.h"
#include "platform/crypto/Md5.h"

namespace keel::test {

// Files by key.
using Files = std::map<std::string, std::string>;

inline std::string Md5(const std::string& content) {
  return platform::Md5::Hex(base::ToBytes(content));
}

// "key;key;size;md5", the size in kilobytes rounded up.
inline std::string EntryLine(const std::string& key, const std::string& content) {
  return key + ";" + key + ";" + std::to_string((content.size() + 1023) / 1024) + ";" + Md5(content);
}

// A list as the update server publishes it: four fields per entry.
inline std::string ListText(const std::string& code, const Files& files) {
  std::string text = "version;" + code + ";0";
  // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict overlap for "\n" + line.
  for (const auto& [key, content] : files) {
    text += '\n';
    text += EntryLine(key, content);
  }
  return text;
}

}  // namespace keel::test
