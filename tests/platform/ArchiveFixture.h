// Small archives written at test time with libarchive's own writer, for what the readers must accept and
// refuse, and the table of hostile entries that both zip and tar extraction must refuse.
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CodecTestSupport.h"
#include "base/Bytes.h"

namespace platform::testing {

struct FixtureEntry {
  enum class Type { File, Directory, Symlink, Hardlink };

  std::string name;
  std::string content = {};  // of a file
  Type type = Type::File;
  std::string linkTarget = {};
};

enum class FixtureFormat { Zip, StoredZip, Tar };

inline base::Bytes WriteArchive(FixtureFormat format, const std::vector<FixtureEntry>& entries) {
  std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(), archive_write_free);
  if (format == FixtureFormat::Tar) {
    archive_write_set_format_pax_restricted(writer.get());
  } else {
    archive_write_set_format_zip(writer.get());
    if (format == FixtureFormat::StoredZip) archive_write_set_options(writer.get(), "zip:compression=store");
  }
  base::Bytes out;
  auto append = [](archive*, void* client, const void* block, size_t size) -> la_ssize_t {
    auto* bytes = static_cast<const std::uint8_t*>(block);
    static_cast<base::Bytes*>(client)->insert(static_cast<base::Bytes*>(client)->end(), bytes, bytes + size);
    return static_cast<la_ssize_t>(size);
  };
  archive_write_open2(writer.get(), &out, nullptr, append, nullptr, nullptr);
  for (const FixtureEntry& e : entries) {
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                        archive_entry_free);
    archive_entry_set_pathname_utf8(entry.get(), e.name.c_str());
    switch (e.type) {
      case FixtureEntry::Type::File:
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(e.content.size()));
        break;
      case FixtureEntry::Type::Directory:
        archive_entry_set_filetype(entry.get(), AE_IFDIR);
        break;
      case FixtureEntry::Type::Symlink:
        archive_entry_set_filetype(entry.get(), AE_IFLNK);
        archive_entry_set_symlink(entry.get(), e.linkTarget.c_str());
        break;
      case FixtureEntry::Type::Hardlink:
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_hardlink(entry.get(), e.linkTarget.c_str());
        break;
    }
    archive_entry_set_perm(entry.get(), e.type == FixtureEntry::Type::Directory ? 0755 : 0644);
    if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK) {
      throw std::runtime_error(std::string("fixture: ") + archive_error_string(writer.get()));
    }
    if (!e.content.empty()) archive_write_data(writer.get(), e.content.data(), e.content.size());
  }
  archive_write_close(writer.get());
  return out;
}

// A hostile entry between two harmless files. "@" in a name stands for the test's scratch folder, which
// holds the target folder "target": an absolute name aimed there would land beside the target.
struct HostileCase {
  std::string label;
  FixtureEntry entry;
  bool tarOnly = false;  // zip has no hard links
};

inline void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.label;
}

inline std::vector<HostileCase> HostileCases() {
  using Type = FixtureEntry::Type;
  return {
      {"ParentName", {"../evil", "pwned"}},
      {"AbsoluteName", {"@/abs", "pwned"}},
      {"ClimbAfterNormalising", {"a/../../x", "pwned"}},
      {"DeepClimb", {"a/b/../../../../x", "pwned"}},
      {"SymlinkOutside", {"link", "", Type::Symlink, "../"}},
      {"SymlinkAbsolute", {"link", "", Type::Symlink, "@"}},
      {"SymlinkInside", {"link", "", Type::Symlink, "first.txt"}},
      {"HardlinkOutside", {"hard", "", Type::Hardlink, "../victim"}, true},
  };
}

inline std::vector<FixtureEntry> AroundHostile(const HostileCase& c, const std::filesystem::path& scratch) {
  FixtureEntry hostile = c.entry;
  auto expand = [&](std::string& text) {
    if (!text.empty() && text.front() == '@') text = scratch.string() + text.substr(1);
  };
  expand(hostile.name);
  expand(hostile.linkTarget);
  // The file after the hostile entry would be written through a link, had the link been made.
  return {{"first.txt", "harmless"}, hostile, {"link/evil", "pwned"}};
}

// Everything below `root` that lies outside `root / "target"`.
inline std::vector<std::string> OutsideTarget(const std::filesystem::path& root) {
  std::vector<std::string> outside;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    std::filesystem::path relative = entry.path().lexically_relative(root);
    if (*relative.begin() != "target") outside.push_back(relative.string());
  }
  std::sort(outside.begin(), outside.end());
  return outside;
}

}  // namespace platform::testing
