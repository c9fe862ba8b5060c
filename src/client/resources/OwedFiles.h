// What the bundle manager asks the background updater: the record of a file it still owes, and the
// update server's URL of a local file path. The updater registers its source once it exists; without
// one, nothing is owed and no URL is known.
#pragma once

#include <memory>
#include <string>

#include "client/update/UpdateFileInfo.h"

class OwedFileSource {
 public:
  virtual ~OwedFileSource() = default;
  // The record of a file still to be fetched whose key ends `path` (".res" removed), or null. The
  // caller treats a record whose downloadDone is set as arrived.
  virtual std::shared_ptr<UpdateFileInfo> GetNeedUpdateFileInfoByPath(const std::string& path) = 0;
  // The update server's URL of a local file path (package or data folder).
  virtual std::string GetFileDownloadURL(const std::string& path) = 0;
};

class OwedFiles {
 public:
  // Null withdraws the source.
  static void SetSource(std::shared_ptr<OwedFileSource> source) { source_ = std::move(source); }
  static OwedFileSource* Source() { return source_.get(); }

  static std::shared_ptr<UpdateFileInfo> GetNeedUpdateFileInfoByPath(const std::string& path) {
    return source_ ? source_->GetNeedUpdateFileInfoByPath(path) : nullptr;
  }
  static std::string GetFileDownloadURL(const std::string& path) {
    return source_ ? source_->GetFileDownloadURL(path) : std::string();
  }
  // A record that the updater has not yet delivered.
  static std::shared_ptr<UpdateFileInfo> StillOwed(const std::string& path) {
    auto info = GetNeedUpdateFileInfoByPath(path);
    return info && !info->downloadDone ? info : nullptr;
  }

 private:
  inline static std::shared_ptr<OwedFileSource> source_;
};
