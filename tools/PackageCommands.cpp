// keel-tool package: builds the package folder a client ships with from a content tree, and the update
// folder that brings it to the tree's second revision.
//
//   package --content DIR --out PACKAGE [--update-out DIR] [--base-version N]
//
// DIR is a content tree (ContentRevision.h); PACKAGE receives its files as the client reads them, with
// version lists of code N (default 1). With --update-out, DIR's "update/" folder laid over the tree
// (ContentOverlay.h) is the second revision, and the update folder receives what changed and the server
// lists of code N + 1 (PackageLayout.h). Nothing is written unless everything builds; an existing output
// folder is replaced only when the command wrote it.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "CommandGroups.h"
#include "ContentOverlay.h"
#include "ContentRevision.h"
#include "PackageWriter.h"
#include "ToolSupport.h"
#include "UpdateWriter.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

bool Within(const fs::path& inner, const fs::path& outer) {
  const auto [end, rest] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return end == outer.end();
}

// The problem of an output folder that lies in the content tree or in another output (replacing one
// would delete the other), or empty.
std::string OutputProblem(const std::string& option, const fs::path& output, const fs::path& content,
                          const std::optional<fs::path>& other) {
  if (Within(output, content) || Within(content, output))
    return option + " " + output.string() + " overlaps the content folder " + content.string();
  if (other && (Within(output, *other) || Within(*other, output)))
    return option + " " + output.string() + " overlaps the other output folder " + other->string();
  return {};
}

std::optional<std::string> NextVersion(const std::string& version) {
  if (version.empty() || version.size() > 9 ||
      !std::all_of(version.begin(), version.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  return std::to_string(std::stol(version) + 1);
}

int Package(const CommandLine& line) {
  const std::string contentOption = line.Option("--content", "");
  const std::string outOption = line.Option("--out", "");
  if (contentOption.empty() || outOption.empty())
    return Fail("package: --content DIR and --out PACKAGE are required");
  std::error_code error;
  if (!fs::is_directory(contentOption, error)) return Fail("--content " + contentOption + ": no such folder");
  const fs::path content = fs::weakly_canonical(contentOption);
  const fs::path out = fs::weakly_canonical(outOption);
  const std::string updateOption = line.Option("--update-out", "");
  const std::optional<fs::path> updateOut =
      updateOption.empty() ? std::nullopt : std::optional(fs::weakly_canonical(updateOption));
  const std::string version = line.Option("--base-version", "1");
  const std::optional<std::string> nextVersion = NextVersion(version);
  if (!nextVersion) return Fail("--base-version takes the package's resource version code in decimal digits");
  if (const std::string problem = OutputProblem("--out", out, content, updateOut); !problem.empty())
    return Fail(problem);
  if (updateOut) {
    if (const std::string problem = OutputProblem("--update-out", *updateOut, content, out); !problem.empty())
      return Fail(problem);
  }

  auto base = ReadRevision(content);
  if (!base) return Fail(base.Error());
  std::optional<Revision> next;
  if (updateOut) {
    auto overlay = ContentOverlay::Make(content);
    if (!overlay) return Fail(overlay.Error());
    auto revision = ReadRevision(overlay->Path());
    if (!revision)
      return Fail(std::string("the second revision (") + ContentOverlay::kUpdateFolder + "/ over " +
                  content.string() + "): " + revision.Error());
    next = std::move(revision).Value();
  }
  auto written = WritePackage(*base, version, out);
  if (!written) return Fail(written.Error());
  if (next) {
    written = WriteUpdate(*base, *next, *nextVersion, *updateOut);
    if (!written) return Fail(written.Error());
  }
  return 0;
}

}  // namespace

int RunPackageCommand(std::span<const std::string> args) {
  static const Command command = {"", "--content DIR --out PACKAGE [--update-out DIR] [--base-version N]",
                                  {}, {"--content", "--out", "--update-out", "--base-version"},
                                  0,  Package};
  return RunSoleCommand("package", command, args);
}

}  // namespace tools
