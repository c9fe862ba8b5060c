// keel-tool config: writes and reads configuration files as the client reads "config2.json" and
// "res/gameConfigV3.res": the head-marker text layer, then the XXTEA file layer.
#include <string>
#include <vector>

#include "CommandGroups.h"
#include "ConfigWriter.h"
#include "FileLayerWriter.h"
#include "ToolSupport.h"
#include "client/config/GameConst.h"
#include "client/files/FileUtils.h"
#include "client/files/XXTEA.h"
#include "platform/json/Json.h"

namespace tools {

int RunConfigCommands(std::span<const std::string> args) {
  using base::Bytes;
  using base::Result;
  static const std::vector<Command> commands = {
      {"encode",
       "[--key TEXT] [--file-key TEXT] IN.json OUT",
       {},
       {"--key", "--file-key"},
       2,
       [](const CommandLine& line) {
         const std::string key = line.Option("--key", GameConst::ENCRYPT_KEY_SERVER_JSON);
         const std::string fileKey = line.Option("--file-key", FileUtils::FILE_ENCRYPT_KEY);
         // The head marker goes on first and the file layer around it; "decode" takes them off in
         // the reverse order.
         return ConvertFile(line, [&](const Bytes& file) -> Result<Bytes> {
           const Result<Bytes> marked = HeadMarkedConfiguration(file, key);
           if (!marked) return marked;
           return AddFileLayer(FileLayer::Xxtea, *marked, fileKey);
         });
       }},
      {"decode",
       "[--key TEXT] [--file-key TEXT] IN OUT",
       {},
       {"--key", "--file-key"},
       2,
       [](const CommandLine& line) {
         const std::string key = line.Option("--key", GameConst::ENCRYPT_KEY_SERVER_JSON);
         // DecrpytFileBytes is given no key, so the option is put into the static FILE_ENCRYPT_KEY
         // beforehand. Without the option the current value is assigned back. The change outlasts
         // this command, unlike in "encode", which passes its key along as an argument.
         FileUtils::FILE_ENCRYPT_KEY = line.Option("--file-key", FileUtils::FILE_ENCRYPT_KEY);
         return ConvertFile(line, [&](const Bytes& file) -> Result<Bytes> {
           const std::optional<Bytes> layered = FileUtils::DecrpytFileBytes(file);
           if (!layered) return Result<Bytes>::Fail("its file layer does not decode");
           // Under the file layer there must be text, so bytes that are not UTF-8 are refused
           // before the marker is looked at.
           const Result<std::string> marked = Utf8Text(*layered);
           if (!marked) return Result<Bytes>::Fail("it is not a configuration file: " + marked.Error());
           const std::optional<std::string> text = XXTEA::DecryptWithHeadBob(*marked, key);
           if (!text) return Result<Bytes>::Fail("its head-marker content does not decode");
           // What the client reads as "config2.json" or "res/gameConfigV3.res" is one JSON object.
           const Result<platform::Json> json = platform::Json::Parse(*text);
           if (!json || !json->IsObject())
             return Result<Bytes>::Fail(
                 "it is not a configuration file: it does not decode to a JSON object");
           // The decoded text is written as it stands, not rebuilt from the parsed value, so its
           // spacing and member order are kept.
           return base::ToBytes(*text);
         });
       }},
  };
  return RunGroup("config", commands, args);
}

}  // namespace tools
