/*
 * Picks a data folder and deletes it on destruction only if it was created here.
 */
#include "DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace app {

DataFolder::DataFolder(const std::string& given) {
  if (!given.empty()) {
    path_ = std::filesystem::absolute(given);
    return;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "keel-lua-XXXXXX").string();
  // mkdtemp replaces the X's in pattern itself; on failure path_ stays empty.
  if (mkdtemp(pattern.data())) {
    path_ = pattern;
    temporary_ = true;
  }
}

DataFolder::~DataFolder() {
  Remove();
}

void DataFolder::Remove() noexcept {
  if (!temporary_) return;
  // The error_code overload reports failure without throwing.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace app
