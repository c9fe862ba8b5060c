// keel-tool pack: builds a script pack from a folder of Lua modules, and lists and extracts the modules
// of a pack file the way the client reads it (file layer off, then the records; chunk layer off to
// extract). `list` prints "name<TAB>stored bytes<TAB>Y|N" per record, Y when the record is in the chunk
// layer.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "CommandGroups.h"
#include "FileLayerWriter.h"
#include "PackWriter.h"
#include "ToolSupport.h"
#include "client/files/FileUtils.h"
#include "client/files/ZipHelper.h"
#include "client/lua/ScriptPack.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using base::Bytes;
using base::Result;

// A pack the client would read only in part is refused: the listing or extraction would silently miss
// modules.
Result<ScriptPack> ReadPackFile(const std::string& path) {
  const Result<Bytes> file = ReadFile(path);
  if (!file) return Result<ScriptPack>::Fail(file.Error());
  if (file->empty()) return Result<ScriptPack>::Fail(path + ": the file is empty");
  const std::optional<Bytes> content = FileUtils::DecrpytFileBytes(*file);
  if (!content) return Result<ScriptPack>::Fail(path + ": its file layer does not decode");
  const std::size_t errorsBefore = LoggedClientErrors();
  Result<ScriptPack> pack = ScriptPack::Read(*content);
  if (pack && LoggedClientErrors() != errorsBefore) {
    return Result<ScriptPack>::Fail(path + ": the client does not read all of it");
  }
  return pack;
}

// Where a module may be written below the target folder: never through a name that is absolute or
// climbs with "..", nor through a symbolic link already inside the folder.
Result<fs::path> ModuleFile(const fs::path& folder, const std::string& name) {
  const auto refuse = [&](const std::string& why) {
    return Result<fs::path>::Fail("module \"" + name + "\" is refused: " + why);
  };
  if (name.empty()) return refuse("the name is empty");
  if (name.find('\0') != std::string::npos) return refuse("the name holds a NUL byte");
  if (fs::path(name).is_absolute()) return refuse("the name is an absolute path");
  for (const fs::path& part : fs::path(name)) {
    if (part == "..") return refuse("the name climbs with \"..\"");
  }
  const fs::path relative(name + std::string(kModuleExtension));
  fs::path walked = folder;
  for (const fs::path& part : relative.parent_path()) {
    walked /= part;
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(walked, error))) {
      return refuse(walked.string() + " is a symbolic link");
    }
  }
  return folder / relative;
}

int Build(const CommandLine& line) {
  const std::string flag = line.Option("--flag", ScriptPack::kEncipheredFlag);
  if (flag != "Y" && flag != "N") return Fail("pack build: --flag takes Y or N, not " + flag);
  const std::optional<FileLayer> layer = FileLayerNamed(line.Option("--layer", "xxtea"));
  if (!layer) return Fail("pack build: --layer takes xxtea, base64 or none");
  const std::string out = line.Option("--out", "");
  if (out.empty()) return Fail("pack build: --out FILE is required");

  const Result<Bytes> bytes = BuildPackFolder(line.positional[0], flag);
  if (!bytes) return Fail(bytes.Error());
  const Result<bool> written = WriteFile(out, AddFileLayer(*layer, *bytes, FileUtils::FILE_ENCRYPT_KEY));
  if (!written) return Fail(written.Error());
  return 0;
}

int List(const CommandLine& line) {
  const Result<ScriptPack> pack = ReadPackFile(line.positional[0]);
  if (!pack) return Fail(pack.Error());
  const char* enciphered = pack->Enciphered() ? "Y" : "N";
  for (const ScriptPack::Record& record : pack->records) {
    std::cout << record.name << '\t' << record.bytes.size() << '\t' << enciphered << '\n';
  }
  return 0;
}

int Extract(const CommandLine& line) {
  Result<ScriptPack> pack = ReadPackFile(line.positional[0]);
  if (!pack) return Fail(pack.Error());
  const fs::path folder = line.positional[1];
  // Everything is checked before the first write, so a refused pack leaves the folder as it was.
  std::vector<std::pair<fs::path, Bytes>> files;
  for (ScriptPack::Record& record : pack.Value().records) {
    Result<fs::path> file = ModuleFile(folder, record.name);
    if (!file) return Fail(file.Error());
    if (pack->Enciphered()) {
      std::optional<Bytes> plain = ZipHelper::Decompress(record.bytes);
      if (!plain) return Fail("module \"" + record.name + "\" does not leave the chunk layer");
      record.bytes = std::move(*plain);
    }
    files.emplace_back(std::move(file).Value(), std::move(record.bytes));
  }
  for (const auto& [file, bytes] : files) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) return Fail("cannot create " + file.parent_path().string() + ": " + error.message());
    const Result<bool> written = WriteFile(file.string(), bytes);
    if (!written) return Fail(written.Error());
  }
  return 0;
}

}  // namespace

int RunPackCommands(std::span<const std::string> args) {
  static const std::vector<Command> commands = {
      {"build",
       "[--flag Y|N] [--layer xxtea|base64|none] --out FILE DIR",
       {},
       {"--flag", "--layer", "--out"},
       1,
       Build},
      {"list", "FILE", {}, {}, 1, List},
      {"extract", "FILE DIR", {}, {}, 2, Extract},
  };
  return RunGroup("pack", commands, args);
}

}  // namespace tools
