// What every keel-tool command shares: its command line, whole-file reads and writes, and the one error
// line it prints when it fails.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bytes.h"
#include "base/Result.h"

namespace tools {

struct CommandLine {
  std::vector<std::string> positional;
  std::set<std::string, std::less<>> flags;
  std::map<std::string, std::string, std::less<>> options;

  bool Has(std::string_view flag) const { return flags.contains(flag); }
  std::string Option(std::string_view name, std::string_view fallback) const;
};

// One command of a group, "keel-tool <group> <name> <arguments>". Words starting with "--" are its flags
// or, when listed as options, take the next word as their value; any other "--" word is a usage error, as
// is a count of the other words other than `positionalCount`.
struct Command {
  std::string_view name;
  std::string_view arguments;  // for the usage line: "--xxtea|--base64 [--key TEXT] IN OUT"
  std::vector<std::string_view> flags;
  std::vector<std::string_view> options;
  std::size_t positionalCount;
  std::function<int(const CommandLine&)> run;
};

// Finds the command named by the first word and runs it on the rest; a missing or unknown command, or
// words that do not fit it, fail with the usage line. "--help" prints every command's usage line.
int RunGroup(std::string_view group, std::span<const Command> commands, std::span<const std::string> args);
// A group that is one command, "keel-tool <group> <arguments>" (its name is left empty); "--help" prints
// its usage line.
int RunSoleCommand(std::string_view group, const Command& command, std::span<const std::string> args);

// The usual shape of a command: reads the file of the first word, converts its bytes, and writes the
// result to the file of the second. A failed conversion's error is printed after the input's name.
using Conversion = std::function<base::Result<base::Bytes>(const base::Bytes&)>;
int ConvertFile(const CommandLine& line, const Conversion& convert);

base::Result<base::Bytes> ReadFile(const std::string& path);
// Replaces the file at once or not at all (platform::AtomicFile); a symbolic link in its place is refused
// rather than followed.
base::Result<bool> WriteFile(const std::string& path, const base::Bytes& bytes);

// The bytes as text; a file that is not UTF-8 is refused rather than read with replacement characters.
base::Result<std::string> Utf8Text(const base::Bytes& bytes);

// Sends the client's log to memory, so a failing command prints its own one line with the reason the
// client logged, and a succeeding one prints nothing.
void CaptureClientLog();
// The errors the client has logged so far, for commands that must fail where the client only logs.
std::size_t LoggedClientErrors();
// Prints "keel-tool: <message>" to standard error, followed by the last error the client logged since the
// command began when there is one; returns the exit code 1.
int Fail(std::string_view message);

}  // namespace tools
