/*
 * Carries a command from its words to its exit code. RunGroup or RunSoleCommand parses the words
 * into a CommandLine and calls the command's run function, whose result becomes the exit code.
 * Errors end in Fail, which adds detail from the captured client log. That log is shared state:
 * CaptureClientLog has to run before the client code whose errors should be counted or shown.
 */
#include "ToolSupport.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include "base/Log.h"
#include "base/Utf.h"
#include "platform/AtomicFile.h"
#include "platform/PosixFile.h"

namespace tools {
namespace {

// Null until CaptureClientLog runs, which is why the readers below test it first.
std::shared_ptr<base::CaptureLogSink>& ClientLog() {
  static std::shared_ptr<base::CaptureLogSink> sink;
  return sink;
}

}  // namespace

std::string CommandLine::Option(std::string_view name, std::string_view fallback) const {
  const auto found = options.find(name);
  return found == options.end() ? std::string(fallback) : found->second;
}

namespace {

// Walks the words once, left to right, and checks the positional count at the end, so an unknown
// option is reported before a wrong count.
base::Result<CommandLine> ParseCommandLine(const Command& command, std::span<const std::string> args) {
  const auto listed = [](const std::vector<std::string_view>& names, std::string_view word) {
    return std::find(names.begin(), names.end(), word) != names.end();
  };
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (!word.starts_with("--")) {
      line.positional.push_back(word);
    } else if (listed(command.flags, word)) {
      line.flags.insert(word);
    } else if (listed(command.options, word)) {
      if (i + 1 == args.size()) return base::Result<CommandLine>::Fail(word + " needs a value");
      // The next word is taken as the value even if it starts with "--", and the extra increment
      // keeps it from being parsed again. When an option is repeated, the last value wins.
      line.options[word] = args[++i];
    } else {
      return base::Result<CommandLine>::Fail("unknown option " + word);
    }
  }
  if (line.positional.size() != command.positionalCount) {
    return base::Result<CommandLine>::Fail("expected " + std::to_string(command.positionalCount) +
                                           " file arguments, got " + std::to_string(line.positional.size()));
  }
  return line;
}

std::string Usage(std::string_view group, const Command& command) {
  std::string usage = "keel-tool " + std::string(group) + " ";
  // A sole command has an empty name, and skipping it avoids a double space in the line.
  if (!command.name.empty()) usage += std::string(command.name) + " ";
  return usage + std::string(command.arguments);
}

}  // namespace

int RunGroup(std::string_view group, std::span<const Command> commands, std::span<const std::string> args) {
  if (!args.empty() && args[0] == "--help") {
    for (const Command& command : commands) std::cout << Usage(group, command) << '\n';
    return 0;
  }
  for (const Command& command : commands) {
    // With no words at all every command is passed over, and the code after the loop reports that
    // none was given.
    if (args.empty() || args[0] != command.name) continue;
    base::Result<CommandLine> line = ParseCommandLine(command, args.subspan(1));
    if (!line) return Fail(line.Error() + "; usage: " + Usage(group, command));
    return command.run(*line);
  }
  std::string usage;
  for (const Command& command : commands) usage += (usage.empty() ? "" : " | ") + Usage(group, command);
  return Fail((args.empty() ? "no " + std::string(group) + " command"
                            : "unknown command " + std::string(group) + " " + args[0]) +
              "; usage: " + usage);
}

int RunSoleCommand(std::string_view group, const Command& command, std::span<const std::string> args) {
  if (!args.empty() && args[0] == "--help") {
    std::cout << Usage(group, command) << '\n';
    return 0;
  }
  base::Result<CommandLine> line = ParseCommandLine(command, args);
  if (!line) return Fail(line.Error() + "; usage: " + Usage(group, command));
  return command.run(*line);
}

// Reads positional words 0 and 1 unchecked, so a command using this must declare a positionalCount
// of at least 2. The output is written only after the conversion succeeds, so a failed one leaves
// an existing output file as it was.
int ConvertFile(const CommandLine& line, const Conversion& convert) {
  const base::Result<base::Bytes> input = ReadFile(line.positional[0]);
  if (!input) return Fail(input.Error());
  const base::Result<base::Bytes> output = convert(*input);
  if (!output) return Fail(line.positional[0] + ": " + output.Error());
  const base::Result<bool> written = WriteFile(line.positional[1], *output);
  if (!written) return Fail(written.Error());
  return 0;
}

base::Result<base::Bytes> ReadFile(const std::string& path) {
  return platform::PosixFile::ReadWhole(path);
}

base::Result<bool> WriteFile(const std::string& path, const base::Bytes& bytes) {
  return platform::WriteFileAtomically(path, bytes);
}

base::Result<std::string> Utf8Text(const base::Bytes& bytes) {
  std::string text = base::ToString(bytes);
  // The conversion changes only invalid sequences, so any difference from the input shows that the
  // bytes were not valid UTF-8.
  if (base::ToValidUtf8(text) != text) return base::Result<std::string>::Fail("it is not UTF-8 text");
  return text;
}

void CaptureClientLog() {
  ClientLog() = std::make_shared<base::CaptureLogSink>();
  // Removing the other sinks keeps client messages off the terminal; from here on they reach only
  // the new sink, whose error count starts at zero.
  base::Log::RemoveAllSinks();
  base::Log::AddSink(ClientLog());
}

std::size_t LoggedClientErrors() {
  return ClientLog() ? ClientLog()->Count(base::LogLevel::Error) : 0;
}

int Fail(std::string_view message) {
  std::string line = "keel-tool: " + std::string(message);
  if (ClientLog()) {
    const std::vector<base::LogEntry> entries = ClientLog()->Entries();
    // Searches from the newest entry back and stops at the first error, so later warnings are
    // skipped and one reason at most is appended, as in "keel-tool: message (logged line)".
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
      if (entry->level != base::LogLevel::Error) continue;
      line += " (" + entry->Line() + ")";
      break;
    }
  }
  std::cerr << line << '\n';
  return 1;
}

}  // namespace tools
