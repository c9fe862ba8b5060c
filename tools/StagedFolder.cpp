/*
 * Stages an output folder beside its target and swaps it in at the end. Begin checks the target
 * and makes the staging folder, Write fills it, and Commit removes the old target and renames the
 * staging folder into its place. A non-empty staging_ means this object still owns a folder on
 * disk, which the destructor deletes.
 */
#include "StagedFolder.h"

#include <system_error>

#include "ToolSupport.h"
#include "base/Log.h"

namespace tools {

namespace fs = std::filesystem;
using base::Result;

Result<StagedFolder> StagedFolder::Begin(const fs::path& given, const std::string& marker) {
  fs::path target = given.lexically_normal();
  // Without this step the suffix below would give "out/.staging", a folder inside the target,
  // instead of "out.staging" beside it.
  if (!target.has_filename()) target = target.parent_path();  // "out/" names the folder "out"
  std::error_code error;
  if (fs::exists(target, error)) {
    if (!fs::is_directory(target, error))
      return Result<StagedFolder>::Fail(target.string() + " exists and is not a folder");
    if (!fs::is_empty(target, error) && !fs::exists(target / marker, error))
      return Result<StagedFolder>::Fail(target.string() + " is a folder this command did not write (no " +
                                        marker + " in it); give an empty or new folder");
  }
  const fs::path staging = target.string() + ".staging";
  // Leftovers of an interrupted run must go first: create_directories returns false for a folder
  // that already exists, and stale files would end up in the output.
  fs::remove_all(staging, error);
  if (!fs::create_directories(staging, error))
    return Result<StagedFolder>::Fail("cannot create " + staging.string() + ": " + error.message());
  return StagedFolder(target, staging);
}

StagedFolder::StagedFolder(fs::path target, fs::path staging)
    : target_(std::move(target)), staging_(std::move(staging)) {}

StagedFolder::StagedFolder(StagedFolder&& other) noexcept
    : target_(std::move(other.target_)), staging_(std::move(other.staging_)) {
  // A moved-from path has no specified value; clearing it keeps the source's destructor from
  // deleting the folder the new object now owns.
  other.staging_.clear();
}

StagedFolder::~StagedFolder() {
  if (staging_.empty()) return;
  std::error_code error;
  fs::remove_all(staging_, error);
  if (error)
    base::Log::Warning("keel-tool", "could not remove " + staging_.string() + ": " + error.message());
}

Result<bool> StagedFolder::Write(const std::string& relative, const base::Bytes& bytes) {
  // An absolute path here would replace staging_ altogether, so callers must pass a relative one.
  const fs::path file = staging_ / relative;
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  if (error)
    return Result<bool>::Fail("cannot create " + file.parent_path().string() + ": " + error.message());
  return WriteFile(file.string(), bytes);
}

Result<bool> StagedFolder::Commit() {
  std::error_code error;
  // A target that does not exist is no error. An existing one has to go first, because a rename
  // cannot replace a folder that still holds files.
  fs::remove_all(target_, error);
  if (error) return Result<bool>::Fail("cannot replace " + target_.string() + ": " + error.message());
  fs::rename(staging_, target_, error);
  if (error)
    return Result<bool>::Fail("cannot move " + staging_.string() + " to " + target_.string() + ": " +
                              error.message());
  // The folder now lives under the target's name, so the destructor has nothing left to remove.
  staging_.clear();
  return true;
}

}  // namespace tools
