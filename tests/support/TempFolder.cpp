/*
 * Creates a uniquely named folder, writes files below it on request and deletes the tree at the
 * end.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace testsupport {

TempFolder::TempFolder() {
  // Must be a writable string: mkdtemp puts the chosen name over the X's.
  std::string pattern = (std::filesystem::temp_directory_path() / "keel-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(std::string_view relative, std::string_view contents) const {
  std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  // Throws when the file could not be opened, so a test does not go on with a path to nothing.
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

}  // namespace testsupport
