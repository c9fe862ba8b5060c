/*
 * Maps logical asset paths to stored file names and reads files that may be encoded. Init starts a
 * routine on the HostRunner that reads two mapper files and merges them into _fileMap, then sets
 * _inited. ReadText passes its path through Mapper, loads the file by web request and decodes it
 * by the sign at its start. Mapper files go through the same decoding but are looked up by their
 * own names. Results come through callbacks, since the reads finish in later steps of the routine.
 */
#include "client/files/FileUtils.h"

#include <algorithm>
#include <string_view>

#include "base/Log.h"
#include "base/Utf.h"
#include "client/core/HostRunner.h"
#include "client/files/XXTEA.h"
#include "client/resources/BundleMananger.h"
#include "platform/crypto/Base64.h"
#include "platform/web/FileUri.h"
#include "platform/web/WebRequest.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(FileUtils, Hotfix0_get_FileMap);
KEEL_REGISTER_HOTFIX(FileUtils, Hotfix0_get_Inited);
KEEL_REGISTER_HOTFIX(FileUtils, Hotfix0_Init);
KEEL_REGISTER_HOTFIX(FileUtils, Hotfix0_Mapper);
KEEL_REGISTER_HOTFIX(FileUtils, Hotfix0_ReadMapperFile);
KEEL_REGISTER_HOTFIX(FileUtils, Hotfix0_ReadText);
KEEL_REGISTER_HOTFIX(FileUtils, Hotfix0_DecrpytFileBytes);
KEEL_REGISTER_HOTFIX(FileUtils, Hotfix0_DecrpytFileBytes2String);
KEEL_REGISTER_HOTFIX(FileUtils, Hotfix0_ParseMapperFile);
KEEL_REGISTER_HOTFIX(FileUtils, Hotfix0_IsBeginWithSign);
KEEL_REGISTER_HOTFIX(FileUtils, Hotfix0_IsSignEquals);

namespace {

using base::Bytes;

// Mapper appends the stored name to the package root, so absolute names and names with a ".."
// segment are refused. Both slashes count as separators: "a\..\b" is refused, "a..b" is accepted.
bool LeavesThePackageFolder(std::string_view name) {
  if (name.starts_with('/') || name.starts_with('\\')) return true;
  if (name.size() >= 2 && name[1] == ':') return true;  // a drive letter
  std::size_t start = 0;
  while (start <= name.size()) {
    // min turns npos into the end of the name. Without it the last segment would make start wrap
    // round to 0 and the loop would never end.
    const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// Null, logged, when no HostRunner has woken: the plain classes' routines have nowhere to run.
HostRunner* Host(const char* what) {
  HostRunner* host = HostRunner::Instance();
  if (host == nullptr) base::Log::Error("FileUtils", std::string(what) + ": no HostRunner to run on");
  return host;
}

}  // namespace

FileUtils::PathMap FileUtils::FileMap() {
  KEEL_HOTFIX_STATIC(FileUtils, Hotfix0_get_FileMap);
  // Returned by value, so changes to the result do not reach the shared map.
  return _fileMap;
}

bool FileUtils::Inited() {
  KEEL_HOTFIX_STATIC(FileUtils, Hotfix0_get_Inited);
  return _inited;
}

void FileUtils::Init() {
  KEEL_HOTFIX_STATIC(FileUtils, Hotfix0_Init);
  // _inited turns true only at the end of the merge, so after that a further call does nothing.
  if (_inited) return;
  if (HostRunner* host = Host("Init")) host->StartRoutine(IE_MergeMapperFiles());
}

// With the root "/data/" and an entry "ui/a" -> "x1", both "/data/ui/a" and "ui/a" give
// "/data/x1". A path without an entry comes back unchanged, which is also the answer before the
// map is filled.
std::string FileUtils::Mapper(const std::string& path) {
  KEEL_HOTFIX_STATIC(FileUtils, Hotfix0_Mapper, path);
  const std::string inPath = BundleMananger::InPath();
  std::string_view relative = path;
  // Only a leading root: the same folder name further inside the path is part of the relative path.
  if (!inPath.empty() && relative.starts_with(inPath)) relative.remove_prefix(inPath.size());
  const auto found = _fileMap.find(relative);
  return found == _fileMap.end() ? path : inPath + found->second;
}

void FileUtils::ReadMapperFile(const std::string& fileName, MapCallback callback) {
  KEEL_HOTFIX_STATIC(FileUtils, Hotfix0_ReadMapperFile, fileName, std::move(callback));
  // Without a host the callback is never called; the error logged by Host is the only sign.
  if (HostRunner* host = Host("ReadMapperFile")) {
    host->StartRoutine(IE_ReadMapperFile(BundleMananger::InPath() + fileName, std::move(callback)));
  }
}

void FileUtils::ReadText(const std::string& filePath, TextCallback callback) {
  KEEL_HOTFIX_STATIC(FileUtils, Hotfix0_ReadText, filePath, std::move(callback));
  // The path is mapped now, before the routine starts, so a merge that ends later does not affect
  // this read.
  if (HostRunner* host = Host("ReadText"))
    host->StartRoutine(IE_ReadText(Mapper(filePath), std::move(callback)));
}

engine::Routine FileUtils::IE_MergeMapperFiles() {
  _fileMap.clear();
  // Each optional tells "not read yet" from "read, but empty". The callbacks share ownership of
  // it, so they still have a valid target if this routine's frame goes first.
  auto main = std::make_shared<std::optional<PathMap>>();
  auto external = std::make_shared<std::optional<PathMap>>();
  // The two reads run side by side. IE_ReadMapperFile calls back with an empty map on failure too,
  // so a missing file does not keep the loop below waiting.
  ReadMapperFile(MAPPER_FILE, [main](const PathMap& map) { *main = map; });
  ReadMapperFile(MAPPER_FILE_EXTERNAL, [external](const PathMap& map) { *external = map; });
  while (!*main || !*external) co_await engine::NextFrame();
  for (const auto& [path, name] : **main) _fileMap.insert_or_assign(path, name);
  // Merged second, so the external file wins: if both list "ui/a", its stored name replaces the
  // main one.
  for (const auto& [path, name] : **external) _fileMap.insert_or_assign(path, name);
  _inited = true;
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first co_await.
engine::Routine FileUtils::IE_ReadMapperFile(std::string path, MapCallback callback) {
  const std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(platform::FileUri(path));
  co_await request->Send();
  PathMap map;
  if (request->Succeeded()) {
    map = ParseMapperFile(request->Body());
  } else {
    base::Log::Warning(
        "FileUtils", "the mapper file " + path + " was not read, so it counts as empty: " + request->Error());
  }
  request->Dispose();
  if (callback) callback(map);
}

engine::Routine FileUtils::IE_ReadText(std::string path, TextCallback callback) {
  const std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(platform::FileUri(path));
  co_await request->Send();
  std::optional<std::string> text;
  // Any body is decoded first, and the warning is for a failed request without one. A request that
  // succeeds with an empty file gives nullopt and no message.
  if (!request->Body().empty()) {
    text = DecrpytFileBytes2String(request->Body());
  } else if (!request->Succeeded()) {
    base::Log::Warning("FileUtils", "ReadText: " + path + " was not read: " + request->Error());
  }
  // The text is already made from the body, so the request can be let go before the callback runs.
  request->Dispose();
  if (callback) callback(text);
}

// The sign at the start selects the decoding: XXTEA, then Base64, otherwise the bytes are returned
// as they are. Nullopt means empty input or a failed decoding, so callers can tell it from plain
// content.
std::optional<Bytes> FileUtils::DecrpytFileBytes(const Bytes& fileBytes) {
  KEEL_HOTFIX_STATIC(FileUtils, Hotfix0_DecrpytFileBytes, fileBytes);
  if (fileBytes.empty()) return std::nullopt;
  const Bytes xxteaSign = base::ToBytes(FILE_ENCRYPT_SIGN);
  if (IsBeginWithSign(fileBytes, xxteaSign)) {
    // The sign is not part of the ciphertext and is cut off before deciphering.
    std::optional<Bytes> plain = XXTEA::Decrypt(
        Bytes(fileBytes.begin() + static_cast<std::ptrdiff_t>(xxteaSign.size()), fileBytes.end()),
        FILE_ENCRYPT_KEY);
    if (!plain) {
      base::Log::Error("FileUtils", "XXTEA content of " + std::to_string(fileBytes.size()) +
                                        " bytes does not decipher under the file key");
    }
    return plain;
  }
  const Bytes base64Sign = base::ToBytes(FILE_ENCRYPT_SIGN_EXTERNAL);
  if (IsBeginWithSign(fileBytes, base64Sign)) {
    const std::string text =
        base::ToValidUtf8(std::string_view(reinterpret_cast<const char*>(fileBytes.data()), fileBytes.size())
                              .substr(base64Sign.size()));
    base::Result<Bytes> decoded = platform::Base64::Decode(text);  // logs what is wrong
    if (!decoded) return std::nullopt;
    return std::move(decoded).Value();
  }
  return fileBytes;
}

std::optional<std::string> FileUtils::DecrpytFileBytes2String(const Bytes& fileBytes) {
  KEEL_HOTFIX_STATIC(FileUtils, Hotfix0_DecrpytFileBytes2String, fileBytes);
  // Checked here because DecrpytFileBytes returns nullopt for empty input without logging
  // anything.
  if (fileBytes.empty()) {
    base::Log::Error("FileUtils", "no file bytes to read as text");
    return std::nullopt;
  }
  const std::optional<Bytes> plain = DecrpytFileBytes(fileBytes);
  if (!plain) return std::nullopt;
  return base::ToValidUtf8(base::ToString(*plain));
}

// Reads lines of the form "path;name". For "ui/a;x1;7" the entry is "ui/a" -> "x1" and the third
// field is ignored. Content that cannot be decoded gives an empty map.
FileUtils::PathMap FileUtils::ParseMapperFile(const Bytes& fileBytes) {
  KEEL_HOTFIX_STATIC(FileUtils, Hotfix0_ParseMapperFile, fileBytes);
  PathMap map;
  // An empty file is a valid empty map; returning here avoids the error DecrpytFileBytes2String
  // would log.
  if (fileBytes.empty()) return map;
  const std::optional<std::string> text = DecrpytFileBytes2String(fileBytes);
  if (!text) return map;
  for (const std::string_view line : base::SplitAt(*text, '\n')) {
    const std::vector<std::string_view> fields = base::SplitAt(base::TrimWhiteSpace(line), ';');
    // Blank lines and lines without a ";" have fewer than two fields and are skipped silently.
    if (fields.size() < 2) continue;
    const std::string path(base::TrimWhiteSpace(fields[0]));
    const std::string name(base::TrimWhiteSpace(fields[1]));
    if (LeavesThePackageFolder(name)) {
      base::Log::Error("FileUtils", "skipped the mapper line of '" + path + "': its stored name '" + name +
                                        "' leaves the package folder");
      continue;
    }
    // A later line for the same path replaces the earlier one.
    map.insert_or_assign(path, name);
  }
  return map;
}

bool FileUtils::IsBeginWithSign(const Bytes& ctxByte, const Bytes& signByte) {
  KEEL_HOTFIX_STATIC(FileUtils, Hotfix0_IsBeginWithSign, ctxByte, signByte);
  // std::equal reads as many bytes from ctxByte as the sign has, so shorter content must be turned
  // away first.
  if (ctxByte.size() < signByte.size()) return false;
  return std::equal(signByte.begin(), signByte.end(), ctxByte.begin());
}

bool FileUtils::IsSignEquals(const Bytes& b1, const Bytes& b2) {
  KEEL_HOTFIX_STATIC(FileUtils, Hotfix0_IsSignEquals, b1, b2);
  return b1 == b2;
}
