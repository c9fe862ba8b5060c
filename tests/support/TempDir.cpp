/*
 * Makes a uniquely named folder on construction and deletes its whole tree on destruction.
 */
#include "TempDir.h"

#include <fstream>
#include <stdexcept>

#include <stdlib.h>

namespace keel::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "keel-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports failures there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(std::string_view relative, std::string_view content) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return file;
}

}  // namespace keel::test
