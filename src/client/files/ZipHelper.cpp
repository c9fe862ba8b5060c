/*
 * Wraps the platform codecs for gzip, zlib, bzip2 and tar, and combines gzip with XXTEA for script
 * chunks. Decoders and the tar packer turn a failed codec result into null, while the other
 * compressors return bytes directly. The zlib and tar functions take their input by mutable
 * reference so that they can zero it once the codec has read it.
 */
#include "client/files/ZipHelper.h"

#include <algorithm>

#include "base/Log.h"
#include "client/config/GameConst.h"
#include "client/files/XXTEA.h"
#include "platform/codec/Bzip2.h"
#include "platform/codec/Gzip.h"
#include "platform/codec/Tar.h"
#include "platform/codec/Zlib.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(ZipHelper, Hotfix0_Compress);
KEEL_REGISTER_HOTFIX(ZipHelper, Hotfix0_Decompress);
KEEL_REGISTER_HOTFIX(ZipHelper, Hotfix0_GZip);
KEEL_REGISTER_HOTFIX(ZipHelper, Hotfix0_UnGZip);
KEEL_REGISTER_HOTFIX(ZipHelper, Hotfix0_Zip);
KEEL_REGISTER_HOTFIX(ZipHelper, Hotfix0_UnZip);
KEEL_REGISTER_HOTFIX(ZipHelper, Hotfix0_BZip);
KEEL_REGISTER_HOTFIX(ZipHelper, Hotfix0_UnBZip);
KEEL_REGISTER_HOTFIX(ZipHelper, Hotfix0_TarCompress);
KEEL_REGISTER_HOTFIX(ZipHelper, Hotfix0_TarDeCompress);

namespace {

using base::Bytes;

// The platform codecs have logged why a result failed.
std::optional<Bytes> ValueOrNull(base::Result<Bytes> result) {
  if (!result) return std::nullopt;
  return std::move(result).Value();
}

// Overwrites the contents without resizing, so the caller's buffer stays the same length.
void ClearIf(Bytes& data, bool isClearData) {
  if (isClearData) std::fill(data.begin(), data.end(), std::uint8_t{0});
}

// The codec call is the argument for result, so it has finished reading data before the body
// clears it. The input is zeroed on failure too, so a caller that wants to retry must keep a copy
// or pass false.
std::optional<Bytes> ValueThenClear(base::Result<Bytes> result, Bytes& data, bool isClearData) {
  ClearIf(data, isClearData);
  return ValueOrNull(std::move(result));
}

// The one entry of the tar streams the scripts make.
constexpr const char* kTarEntryName = "data";

}  // namespace

Bytes ZipHelper::Compress(const Bytes& data) {
  KEEL_HOTFIX_STATIC(ZipHelper, Hotfix0_Compress, data);
  // Compression has to come first, because enciphered bytes have hardly any repetition left for
  // gzip to use.
  return XXTEA::Encrypt(GZip(data), GameConst::LUA_SECRET_KEY);
}

std::optional<Bytes> ZipHelper::Decompress(const Bytes& data) {
  KEEL_HOTFIX_STATIC(ZipHelper, Hotfix0_Decompress, data);
  // Undoes Compress in reverse order. Decrypt gives null silently, so the failure is logged here,
  // with the chunk's size.
  const std::optional<Bytes> deciphered = XXTEA::Decrypt(data, GameConst::LUA_SECRET_KEY);
  if (!deciphered) {
    base::Log::Error("ZipHelper", "a chunk of " + std::to_string(data.size()) +
                                      " bytes does not decipher under the script chunk key");
    return std::nullopt;
  }
  return UnGZip(*deciphered);
}

Bytes ZipHelper::GZip(const Bytes& data) {
  KEEL_HOTFIX_STATIC(ZipHelper, Hotfix0_GZip, data);
  return platform::Gzip::Compress(data);
}

std::optional<Bytes> ZipHelper::UnGZip(const Bytes& data) {
  KEEL_HOTFIX_STATIC(ZipHelper, Hotfix0_UnGZip, data);
  return ValueOrNull(platform::Gzip::Decompress(data));
}

Bytes ZipHelper::Zip(Bytes& data, bool isClearData) {
  KEEL_HOTFIX_STATIC(ZipHelper, Hotfix0_Zip, data, isClearData);
  Bytes compressed = platform::Zlib::Compress(data, 9);
  // Clearing must wait until compressed holds the result, since Compress reads from data.
  ClearIf(data, isClearData);
  return compressed;
}

std::optional<Bytes> ZipHelper::UnZip(Bytes& data, bool isClearData) {
  KEEL_HOTFIX_STATIC(ZipHelper, Hotfix0_UnZip, data, isClearData);
  return ValueThenClear(platform::Zlib::Decompress(data), data, isClearData);
}

Bytes ZipHelper::BZip(const Bytes& data) {
  KEEL_HOTFIX_STATIC(ZipHelper, Hotfix0_BZip, data);
  return platform::Bzip2::Compress(data);
}

std::optional<Bytes> ZipHelper::UnBZip(const Bytes& data) {
  KEEL_HOTFIX_STATIC(ZipHelper, Hotfix0_UnBZip, data);
  return ValueOrNull(platform::Bzip2::Decompress(data));
}

std::optional<Bytes> ZipHelper::TarCompress(Bytes& data, bool isClearData) {
  KEEL_HOTFIX_STATIC(ZipHelper, Hotfix0_TarCompress, data, isClearData);
  // The input becomes the content of a single entry under the fixed name; TarDeCompress passes no
  // name when it unpacks.
  return ValueThenClear(platform::Tar::Pack(data, kTarEntryName), data, isClearData);
}

std::optional<Bytes> ZipHelper::TarDeCompress(Bytes& data, bool isClearData) {
  KEEL_HOTFIX_STATIC(ZipHelper, Hotfix0_TarDeCompress, data, isClearData);
  return ValueThenClear(platform::Tar::Unpack(data), data, isClearData);
}
