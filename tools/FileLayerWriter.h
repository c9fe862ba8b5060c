// Writes the client's file layer: the 10-character tag of its kind, then the content enciphered with
// XXTEA under the file key or encoded as Base64; or the content as it is. FileUtils reads all three.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Bytes.h"

namespace tools {

enum class FileLayer { None, Xxtea, Base64 };

// "none", "xxtea" or "base64"; null for anything else.
std::optional<FileLayer> FileLayerNamed(std::string_view name);

base::Bytes AddFileLayer(FileLayer layer, const base::Bytes& content, const std::string& fileKey);

}  // namespace tools
