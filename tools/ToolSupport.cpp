#include "ToolSupport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "engine/Log.h"
#include "platform/PosixFile.h"
#include "platform/text/Utf.h"

namespace tools {
namespace {

std::shared_ptr<engine::CaptureLogSink>& ClientLog() {
  static std::shared_ptr<engine::CaptureLogSink> sink;
  return sink;
}

}  // namespace

std::string CommandLine::Option(std::string_view name, std::string_view fallback) const {
  const auto found = options.find(name);
  return found == options.end() ? std::string(fallback) : found->second;
}

namespace {

platform::Result<CommandLine> ParseCommandLine(const Command& command, std::span<const std::string> args) {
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
      if (i + 1 == args.size()) return platform::Result<CommandLine>::Fail(word + " needs a value");
      line.options[word] = args[++i];
    } else {
      return platform::Result<CommandLine>::Fail("unknown option " + word);
    }
  }
  if (line.positional.size() != command.positionalCount) {
    return platform::Result<CommandLine>::Fail("expected " + std::to_string(command.positionalCount) +
                                               " file arguments, got " +
                                               std::to_string(line.positional.size()));
  }
  return line;
}

std::string Usage(std::string_view group, const Command& command) {
  return "keel-tool " + std::string(group) + " " + std::string(command.name) + " " +
         std::string(command.arguments);
}

}  // namespace

int RunGroup(std::string_view group, std::span<const Command> commands, std::span<const std::string> args) {
  for (const Command& command : commands) {
    if (args.empty() || args[0] != command.name) continue;
    platform::Result<CommandLine> line = ParseCommandLine(command, args.subspan(1));
    if (!line) return Fail(line.Error() + "; usage: " + Usage(group, command));
    return command.run(*line);
  }
  std::string usage;
  for (const Command& command : commands) usage += (usage.empty() ? "" : " | ") + Usage(group, command);
  return Fail((args.empty() ? "no " + std::string(group) + " command"
                            : "unknown command " + std::string(group) + " " + args[0]) +
              "; usage: " + usage);
}

int ConvertFile(const CommandLine& line, const Conversion& convert) {
  const platform::Result<platform::Bytes> input = ReadFile(line.positional[0]);
  if (!input) return Fail(input.Error());
  const platform::Result<platform::Bytes> output = convert(*input);
  if (!output) return Fail(line.positional[0] + ": " + output.Error());
  const platform::Result<bool> written = WriteFile(line.positional[1], *output);
  if (!written) return Fail(written.Error());
  return 0;
}

platform::Result<platform::Bytes> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return platform::Result<platform::Bytes>::Fail("cannot read " + path + ": " + std::strerror(errno));
  platform::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad())
    return platform::Result<platform::Bytes>::Fail("cannot read " + path + ": " + std::strerror(errno));
  return bytes;
}

platform::Result<bool> WriteFile(const std::string& path, const platform::Bytes& bytes) {
  platform::Result<platform::PosixFile> file = platform::PosixFile::CreateForWriting(path);
  if (!file) return platform::Result<bool>::Fail(file.Error());
  platform::Result<bool> written = file.Value().WriteAll(bytes);
  if (!written) return written;
  return file.Value().Close();
}

platform::Result<std::string> Utf8Text(const platform::Bytes& bytes) {
  std::string text = platform::ToString(bytes);
  if (platform::ToValidUtf8(text) != text) return platform::Result<std::string>::Fail("it is not UTF-8 text");
  return text;
}

void CaptureClientLog() {
  ClientLog() = std::make_shared<engine::CaptureLogSink>();
  engine::Log::RemoveAllSinks();
  engine::Log::AddSink(ClientLog());
}

std::size_t LoggedClientErrors() {
  return ClientLog() ? ClientLog()->Count(engine::LogLevel::Error) : 0;
}

int Fail(std::string_view message) {
  std::string line = "keel-tool: " + std::string(message);
  if (ClientLog()) {
    const std::vector<engine::LogEntry> entries = ClientLog()->Entries();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
      if (entry->level != engine::LogLevel::Error) continue;
      line += " (" + entry->text + ")";
      break;
    }
  }
  std::cerr << line << '\n';
  return 1;
}

}  // namespace tools
