// An output folder written whole or not at all: files go to a staging folder beside the target, which
// replaces the target only once everything is written. A target that exists must be empty or carry the
// marker file of what the command writes, so a mistyped path never deletes someone's folder.
#pragma once

#include <filesystem>
#include <string>

#include "base/Bytes.h"
#include "base/Result.h"

namespace tools {

class StagedFolder {
 public:
  // `marker`: a file, relative to the folder, that every folder this command writes holds.
  static base::Result<StagedFolder> Begin(const std::filesystem::path& target, const std::string& marker);
  StagedFolder(StagedFolder&& other) noexcept;
  StagedFolder& operator=(StagedFolder&&) = delete;
  ~StagedFolder();

  // `relative` to the folder; its folders are made.
  base::Result<bool> Write(const std::string& relative, const base::Bytes& bytes);
  // Replaces the target with what was written.
  base::Result<bool> Commit();

 private:
  StagedFolder(std::filesystem::path target, std::filesystem::path staging);

  std::filesystem::path target_;
  std::filesystem::path staging_;  // empty once committed or moved from
};

}  // namespace tools
