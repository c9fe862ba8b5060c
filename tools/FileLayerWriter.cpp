/*
 * Turns layer names into FileLayer values and puts content behind a layer, as a tag followed by
 * the encoded body.
 */
#include "FileLayerWriter.h"

#include "client/files/FileUtils.h"
#include "client/files/XXTEA.h"
#include "platform/crypto/Base64.h"

namespace tools {

// The match is exact, so "XXTEA" in capitals gives null.
std::optional<FileLayer> FileLayerNamed(std::string_view name) {
  if (name == "none") return FileLayer::None;
  if (name == "xxtea") return FileLayer::Xxtea;
  if (name == "base64") return FileLayer::Base64;
  return std::nullopt;
}

base::Bytes AddFileLayer(FileLayer layer, const base::Bytes& content, const std::string& fileKey) {
  base::Bytes layered;
  base::Bytes body;
  switch (layer) {
    // Bare content gets no tag and returns early. The file key matters only in the Xxtea case.
    case FileLayer::None:
      return content;
    case FileLayer::Xxtea:
      layered = base::ToBytes(FileUtils::FILE_ENCRYPT_SIGN);
      body = XXTEA::Encrypt(content, fileKey);
      break;
    case FileLayer::Base64:
      layered = base::ToBytes(FileUtils::FILE_ENCRYPT_SIGN_EXTERNAL);
      body = base::ToBytes(platform::Base64::Encode(content));
      break;
  }
  layered.insert(layered.end(), body.begin(), body.end());
  return layered;
}

}  // namespace tools
