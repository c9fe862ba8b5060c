// keel-tool headmark: adds and removes the head-marker text layer of the configuration files.
#include <string>
#include <vector>

#include "CommandGroups.h"
#include "ToolSupport.h"
#include "client/config/GameConst.h"
#include "client/files/XXTEA.h"

namespace tools {

int RunHeadmarkCommands(std::span<const std::string> args) {
  using base::Bytes;
  using base::Result;
  // The table is built once, on the first call. Its handlers capture nothing, so what varies
  // between runs reaches them through the CommandLine.
  static const std::vector<Command> commands = {
      {"encode",
       "[--key TEXT] IN OUT",
       {},
       {"--key"},
       2,
       [](const CommandLine& line) {
         const std::string key = line.Option("--key", GameConst::ENCRYPT_KEY_SERVER_JSON);
         // The inner function holds the key by reference, so it may be called only while this
         // handler is still running.
         return ConvertFile(line, [&](const Bytes& file) -> Result<Bytes> {
           // The encoder takes text rather than raw bytes, so input that Utf8Text refuses fails
           // here, before anything is enciphered.
           const Result<std::string> text = Utf8Text(file);
           if (!text) return Result<Bytes>::Fail(text.Error());
           return base::ToBytes(XXTEA::EncrpytWithHeadBob(*text, key));
         });
       }},
      {"decode",
       "[--key TEXT] IN OUT",
       {},
       {"--key"},
       2,
       [](const CommandLine& line) {
         const std::string key = line.Option("--key", GameConst::ENCRYPT_KEY_SERVER_JSON);
         return ConvertFile(line, [&](const Bytes& file) -> Result<Bytes> {
           // A null result becomes a failure of the conversion, which keeps it apart from content
           // that decodes to empty text.
           const std::optional<std::string> text = XXTEA::DecryptWithHeadBob(base::ToString(file), key);
           if (!text) return Result<Bytes>::Fail("its head-marker content does not decode");
           return base::ToBytes(*text);
         });
       }},
  };
  return RunGroup("headmark", commands, args);
}

}  // namespace tools
