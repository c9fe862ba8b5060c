// keel-tool mapper: writes a path-mapper file and shows the map the client reads from one.
#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CommandGroups.h"
#include "FileLayerWriter.h"
#include "ToolSupport.h"
#include "base/Format.h"
#include "base/Utf.h"
#include "client/files/FileUtils.h"

namespace tools {
namespace {

// A list line the client would skip, or whose path an earlier line already maps, is a mistake in the
// list: refused with its line number rather than written as a file that silently lacks it.
base::Result<bool> CheckListLines(std::string_view text) {
  std::map<std::string, std::size_t, std::less<>> firstLine;
  std::size_t number = 0;
  for (std::size_t start = 0; start <= text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = base::TrimWhiteSpace(text.substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    const std::size_t separator = line.find(';');
    if (separator == std::string_view::npos) {
      return base::Result<bool>::Fail(
          base::Format("line {0}: no \";\" between the path and the stored name", number + 1));
    }
    const std::string path(base::TrimWhiteSpace(line.substr(0, separator)));
    const auto [earlier, added] = firstLine.emplace(path, number + 1);
    if (!added) {
      return base::Result<bool>::Fail(base::Format("line {0}: the path {1} is listed already on line {2}",
                                                   number + 1, path, earlier->second));
    }
  }
  return true;
}

}  // namespace

int RunMapperCommands(std::span<const std::string> args) {
  using base::Bytes;
  using base::Result;
  static const std::vector<Command> commands = {
      {"encode",
       "[--key TEXT] LIST OUT",
       {},
       {"--key"},
       2,
       [](const CommandLine& line) {
         const std::string key = line.Option("--key", FileUtils::FILE_ENCRYPT_KEY);
         return ConvertFile(line, [&](const Bytes& list) -> Result<Bytes> {
           const Result<std::string> text = Utf8Text(list);
           if (!text) return Result<Bytes>::Fail(text.Error());
           const Result<bool> lines = CheckListLines(*text);
           if (!lines) return Result<Bytes>::Fail(lines.Error());
           // Lines the client would skip as unsafe are refused here, where they can still be mended.
           const std::size_t errorsBefore = LoggedClientErrors();
           FileUtils::ParseMapperFile(list);
           if (LoggedClientErrors() != errorsBefore)
             return Result<Bytes>::Fail("the client would skip a line");
           return AddFileLayer(FileLayer::Xxtea, list, key);
         });
       }},
      {"decode",
       "[--key TEXT] IN",
       {},
       {"--key"},
       1,
       [](const CommandLine& line) {
         FileUtils::FILE_ENCRYPT_KEY = line.Option("--key", FileUtils::FILE_ENCRYPT_KEY);
         const Result<Bytes> file = ReadFile(line.positional[0]);
         if (!file) return Fail(file.Error());
         const std::optional<Bytes> content = FileUtils::DecrpytFileBytes(*file);
         if (!content) return Fail(line.positional[0] + ": its file layer does not decode");
         if (const Result<std::string> text = Utf8Text(*content); !text) {
           return Fail(line.positional[0] + ": it is not a mapper file: " + text.Error());
         }
         const std::size_t errorsBefore = LoggedClientErrors();
         const FileUtils::PathMap map = FileUtils::ParseMapperFile(*file);
         if (LoggedClientErrors() != errorsBefore) {
           return Fail(line.positional[0] + ": the client does not read all of it");
         }
         for (const auto& [path, name] : map) std::cout << path << ';' << name << '\n';
         return 0;
       }},
  };
  return RunGroup("mapper", commands, args);
}

}  // namespace tools
