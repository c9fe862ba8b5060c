/*
 * Merges a content tree and its update folder into a temporary folder, which the object owns and
 * removes. The content is copied first, without the update folder, and the update second, so its
 * files win. Ownership begins before the copying, so a failed copy is cleaned up by the destructor
 * as well.
 */
#include "ContentOverlay.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "base/Log.h"

namespace tools {

namespace fs = std::filesystem;
using base::Result;

namespace {

// Copies the tree below `from` into `to`, replacing files; `skip` (a child of `from`) stays out.
Result<bool> CopyOver(const fs::path& from, const fs::path& to, const fs::path& skip) {
  std::error_code error;
  for (fs::directory_iterator it(from, error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    if (it->path() == skip) continue;
    fs::copy(it->path(), to / it->path().filename(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error) return Result<bool>::Fail("cannot copy " + it->path().string() + ": " + error.message());
  }
  if (error) return Result<bool>::Fail("cannot list " + from.string() + ": " + error.message());
  return true;
}

}  // namespace

Result<ContentOverlay> ContentOverlay::Make(const fs::path& content) {
  const fs::path update = content / kUpdateFolder;
  std::error_code error;
  if (!fs::is_directory(update, error))
    return Result<ContentOverlay>::Fail(update.string() + ": no such folder, so there is no second revision");
  for (const char* fixed : {"config2.json", "scenes"}) {
    if (fs::exists(update / fixed, error))
      return Result<ContentOverlay>::Fail((update / fixed).string() +
                                          ": ships with the application, an update cannot change it");
  }
  const fs::path folder = fs::temp_directory_path() / ("keel-tool-revision-" + std::to_string(::getpid()));
  // The name depends on the process id alone, so a process can hold one overlay at a time.
  // Leftovers under that name must go first, because create_directories returns false for a folder
  // that already exists.
  fs::remove_all(folder, error);
  if (!fs::create_directories(folder, error))
    return Result<ContentOverlay>::Fail("cannot create " + folder.string() + ": " + error.message());
  ContentOverlay overlay(folder);
  // The empty path in the second round equals no child, so nothing of the update is skipped.
  for (const auto& [from, skip] : {std::pair{content, update}, std::pair{update, fs::path()}}) {
    auto copied = CopyOver(from, folder, skip);
    if (!copied) return Result<ContentOverlay>::Fail(copied.Error());
  }
  return overlay;
}

ContentOverlay::ContentOverlay(ContentOverlay&& other) noexcept : folder_(std::move(other.folder_)) {
  // Without this the moved-from object might still name the folder and delete it under its new
  // owner.
  other.folder_.clear();
}

ContentOverlay::~ContentOverlay() {
  if (folder_.empty()) return;
  // The error code keeps remove_all from throwing out of the destructor; a failure is only logged.
  std::error_code error;
  fs::remove_all(folder_, error);
  if (error) base::Log::Warning("keel-tool", "could not remove " + folder_.string() + ": " + error.message());
}

}  // namespace tools
