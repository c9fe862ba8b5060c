/*
 * Turns the words after `keel run` into a RunOptions, then checks on disk the two folders it
 * names. Parsing touches no files; CheckRunFolders needs options whose package and data are set,
 * and it is the step that creates the data folder. Both stop at the first problem and hand it back
 * as one line in `problem`.
 */
#include "RunOptions.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Commands.h"
#include "CountOption.h"
#include "client/update/UpdatePlan.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// ParseRunOptions treats whatever passes here and has no branch of its own as --frames, so a new
// option needs a branch there as well as a place in this list.
bool TakesValue(const std::string& word) {
  return word == "--package" || word == "--data" || word == "--server" || word == "--frames";
}

bool CheckPackage(const std::string& package, std::string& problem) {
  std::error_code error;
  // The error_code overload reports a failure through the status instead of throwing. It follows
  // symbolic links, so a link to a folder passes.
  const fs::file_status status = fs::status(package, error);
  if (!fs::exists(status)) {
    problem = "--package " + package + ": there is no such folder";
    return false;
  }
  if (!fs::is_directory(status)) {
    problem = "--package " + package + ": not a folder";
    return false;
  }
  fs::directory_iterator entries(package, error);
  if (error) {
    problem = "--package " + package + ": cannot be read: " + error.message();
    return false;
  }
  // A default-constructed iterator is the end iterator, so equality right after opening means the
  // folder has no entries.
  if (entries == fs::directory_iterator()) {
    problem = "--package " + package + ": the folder is empty";
    return false;
  }
  return true;
}

bool CheckData(const std::string& data, std::string& problem) {
  std::error_code error;
  // Only an existing non-folder is turned away here; a missing path goes on to be created.
  if (fs::exists(data, error) && !fs::is_directory(data, error)) {
    problem = "--data " + data + ": not a folder";
    return false;
  }
  // Missing parents are made too, and a folder that already exists is not an error.
  fs::create_directories(data, error);
  if (error) {
    problem = "--data " + data + ": cannot be made a folder: " + error.message();
    return false;
  }
  // mkstemp replaces the six X's in place with a name not yet in use, so no existing file is
  // overwritten and `probe` then holds the name to remove.
  std::string probe = (fs::path(data) / ".keel-write-check-XXXXXX").string();
  const int fd = mkstemp(probe.data());
  if (fd < 0) {
    problem = "--data " + data + ": cannot write there: " + std::strerror(errno);
    return false;
  }
  close(fd);
  fs::remove(probe, error);
  return true;
}

}  // namespace

// One pass from left to right, where a repeated option keeps its last value. --help returns at
// once, before later words or the required folders are looked at, but a bad word ahead of it still
// fails.
std::optional<RunOptions> ParseRunOptions(std::span<const std::string> args, std::string& problem) {
  RunOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--help" || word == "-h") {
      options.help = true;
      return options;
    }
    if (!TakesValue(word)) {
      problem = "unexpected " + word;
      return std::nullopt;
    }
    if (i + 1 == args.size()) {
      problem = word + " takes a value";
      return std::nullopt;
    }
    // The next word is the value whatever it looks like: `--package --data d` sets the package to
    // "--data" and then fails with "unexpected d".
    const std::string& value = args[++i];
    if (word == "--package") {
      options.package = value;
    } else if (word == "--data") {
      options.data = value;
    } else if (word == "--server") {
      if (!UpdatePlan::IsWebUrl(value)) {
        problem = "--server takes an http or https URL, not " + value;
        return std::nullopt;
      }
      options.server = value;
    } else {
      const std::optional<int> frames = FrameCount(word, value, 1, problem);
      if (!frames) return std::nullopt;
      options.frames = *frames;
    }
  }
  // Catches both a missing option and one given an empty value.
  if (options.package.empty()) {
    problem = "no --package given";
    return std::nullopt;
  }
  if (options.data.empty()) {
    problem = "no --data given";
    return std::nullopt;
  }
  return options;
}

bool CheckRunFolders(const RunOptions& options, std::string& problem) {
  // The package goes first, so a bad one ends the check before any data folder is made.
  return CheckPackage(options.package, problem) && CheckData(options.data, problem);
}

std::string RunHelpText() {
  return "usage: keel " + std::string(kRunUsage) +
         "\n"
         "Boots the game from a package folder as a fresh or installed client: the launch scene (build index "
         "0)\n"
         "runs the boot (first-run unpacking, version check, update download, game start) until "
         "main.LuaStart\n"
         "has run and the scripts quit, or N frames have run. Prints the progress of long stages and, at "
         "the\n"
         "end, the boot's timeline.\n"
         "  --package DIR  the package folder (as keel-tool package writes it)\n"
         "  --data DIR     the data folder (downloaded and unpacked files, preferences); made when missing\n"
         "  --server URL   the game server, in place of the game configuration's\n"
         "  --frames N     the most frames to run\n"
         "Exit code: 0 when main.LuaStart ran; 1 with the stage that failed and why otherwise.\n";
}

}  // namespace app
