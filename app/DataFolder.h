// The data folder of a `keel lua` run: the one given, or a fresh temporary folder that goes away with this
// object or with Remove.
#pragma once

#include <filesystem>
#include <string>

namespace app {

class DataFolder {
 public:
  explicit DataFolder(const std::string& given);
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // Empty when no temporary folder could be made.
  const std::filesystem::path& Path() const { return path_; }
  // Removes a temporary folder now, for a run that ends the process without unwinding; a given folder
  // stays. Safe from any thread, and more than once.
  void Remove() noexcept;

 private:
  std::filesystem::path path_;
  bool temporary_ = false;
};

}  // namespace app
