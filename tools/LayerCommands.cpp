// keel-tool layer: adds and removes the file layer.
#include <string>
#include <vector>

#include "CommandGroups.h"
#include "FileLayerWriter.h"
#include "ToolSupport.h"
#include "client/files/FileUtils.h"

namespace tools {

int RunLayerCommands(std::span<const std::string> args) {
  using base::Bytes;
  using base::Result;
  static const std::vector<Command> commands = {
      {"encode",
       "--xxtea|--base64 [--key TEXT] IN OUT",
       {"--xxtea", "--base64"},
       {"--key"},
       2,
       [](const CommandLine& line) {
         // Equality covers both mistakes at once: neither flag gives false == false, and both give
         // true == true. Past this test, the absence of --xxtea means --base64.
         if (line.Has("--xxtea") == line.Has("--base64")) {
           return Fail("layer encode: give exactly one of --xxtea and --base64");
         }
         const FileLayer layer = line.Has("--xxtea") ? FileLayer::Xxtea : FileLayer::Base64;
         // With --base64 the key is accepted but has no effect, since AddFileLayer uses it for
         // XXTEA alone.
         const std::string key = line.Option("--key", FileUtils::FILE_ENCRYPT_KEY);
         return ConvertFile(
             line, [&](const Bytes& content) -> Result<Bytes> { return AddFileLayer(layer, content, key); });
       }},
      {"decode",
       "[--key TEXT] IN OUT",
       {},
       {"--key"},
       2,
       [](const CommandLine& line) {
         // DecrpytFileBytes takes no key argument, so the option is put into the shared FileUtils
         // key before the file is converted. Without --key the value is assigned to itself; with
         // it, the new key stays set after this handler returns.
         FileUtils::FILE_ENCRYPT_KEY = line.Option("--key", FileUtils::FILE_ENCRYPT_KEY);
         return ConvertFile(line, [](const Bytes& file) -> Result<Bytes> {
           std::optional<Bytes> content = FileUtils::DecrpytFileBytes(file);
           if (!content) {
             // Emptiness is looked at only after decoding has failed, to choose the clearer of the
             // two messages.
             return Result<Bytes>::Fail(file.empty()
                                            ? "the file is empty, so the client reads no content from it"
                                            : "its file layer does not decode");
           }
           return std::move(*content);
         });
       }},
  };
  return RunGroup("layer", commands, args);
}

}  // namespace tools
