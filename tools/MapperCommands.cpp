// keel-tool mapper: writes a path-mapper file and shows the map the client reads from one.
#include <iostream>
#include <string>
#include <vector>

#include "CommandGroups.h"
#include "FileLayerWriter.h"
#include "ToolSupport.h"
#include "client/files/FileUtils.h"

namespace tools {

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
