// One entry of a version list: a resource file with its MD5, its bundle id and size, and where it is
// downloaded from and to. Shared by the version checker, its download groups and the bundle manager.
#pragma once

#include <cstdint>
#include <string>

namespace script {
class Binder;
}

struct UpdateFileInfo {
  // The file's path relative to the data and package folders, without ".res"; "version" for the header.
  std::string key;
  // 32 lower-case hexadecimal characters of the MD5 of the file's bytes as stored.
  std::string md5;
  std::string abId;
  // In kilobytes.
  std::uint64_t size = 0;
  // The file lies in the data folder (downloaded or unpacked); false: it is read from the package.
  bool downloadDone = false;
  bool isVersionInfo = false;
  std::string downloadServerUrl;
  std::string downloadLocalPath;
  std::string downloadLocalPathTemp;
  bool isDownloading = false;
};

void RegisterUpdateFileInfoBindings(script::Binder& binder);
