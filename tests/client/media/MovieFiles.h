// Client fixtures for the movie tests: the movie table emptied before and after each test, and movie files
// written into the download folder.
#pragma once

#include <memory>
#include <string>

#include "base/Bytes.h"
#include "client/media/MovieUtil.h"
#include "client/resources/BundleMananger.h"

namespace keel::test {

// The movie table is process-wide: each test starts and ends with it empty. Movies are read from the
// download folder unless a test marks their key as packaged.
template <class Base>
class MovieFilesOf : public Base {
 protected:
  MovieFilesOf() {
    MovieUtil::Instance()->Dispose();
    BundleMananger::clear();
  }
  ~MovieFilesOf() override {
    MovieUtil::Instance()->Dispose();
    BundleMananger::clear();
  }

  // Writes the movie file of `cgPath` into the download folder and marks its key as downloaded.
  void WriteDownloaded(const std::string& cgPath, const std::string& bytes) {
    this->data.Write("res/" + cgPath + ".res", bytes);
    BundleMananger::Instance().SetUseIn("res/" + cgPath, false);
  }
  std::string DataPath(const std::string& cgPath) const {
    return this->data.Path().string() + "/res/" + cgPath + ".res";
  }
  static std::string BytesOf(const std::shared_ptr<MovieCacheInfo>& entry) {
    return entry && entry->movieBytes ? base::ToString(*entry->movieBytes) : "<none>";
  }
};

}  // namespace keel::test
