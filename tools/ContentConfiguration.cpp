/*
 * Reads the two configuration files, checks them and returns each as a PackagedFile that is
 * already behind the head marker and names the XXTEA file layer. The functions are tied by static
 * state in GameConst: the start-up file is fed to GameConst::InitJson, and the game configuration
 * is then searched for GameConst::GameConfigKey. In the other order the search would use whatever
 * that key held before.
 */
#include "ContentConfiguration.h"

#include <string>

#include "ConfigWriter.h"
#include "ToolSupport.h"
#include "client/config/GameConst.h"
#include "platform/json/Json.h"

namespace tools {

namespace {

using base::Result;

// The entry error, or empty when `json` holds the entry of `key` and every entry is an object with "key".
std::string GameConfigurationProblem(const base::Bytes& json, const std::string& key) {
  const Result<platform::Json> root = platform::Json::Parse(base::ToString(json));
  if (!root || !root->IsObject()) return "it is not a JSON object of entries";
  bool found = false;
  for (const auto& [name, entry] : root->Members()) {
    const platform::Json* entryKey = entry.IsObject() ? entry.Find("key") : nullptr;
    // One malformed entry refuses the whole file, even when the wanted entry was found earlier.
    if (entryKey == nullptr) return "the entry \"" + name + "\" is no object with a \"key\"";
    const Result<std::string> text = entryKey->AsString();
    // A "key" that does not read as text is no match but no error either, and a match, once found,
    // is kept.
    found = found || (text && *text == key);
  }
  if (!found) return "no entry has the \"key\" \"" + key + "\" that config2.json's \"ConfigKey\" names";
  return {};
}

}  // namespace

Result<PackagedFile> StartupConfiguration(const std::filesystem::path& file) {
  auto json = ReadFile(file.string());
  if (!json) return Result<PackagedFile>::Fail(json.Error());
  auto marked = HeadMarkedConfiguration(*json, GameConst::ENCRYPT_KEY_SERVER_JSON);
  if (!marked) return Result<PackagedFile>::Fail(file.string() + ": " + marked.Error());
  // InitJson gets the plain JSON, not the enciphered text, and what it sets in GameConst stays in
  // place for GameConfiguration.
  if (!GameConst::InitJson(base::ToString(*json)))
    return Result<PackagedFile>::Fail(file.string() +
                                      ": the client does not accept this start-up configuration");
  return PackagedFile{"config2.json", std::move(marked).Value(), FileLayer::Xxtea, file.string()};
}

Result<PackagedFile> GameConfiguration(const std::filesystem::path& file) {
  auto json = ReadFile(file.string());
  if (!json) return Result<PackagedFile>::Fail(json.Error());
  auto marked = HeadMarkedConfiguration(*json, GameConst::ENCRYPT_KEY_SERVER_JSON);
  if (!marked) return Result<PackagedFile>::Fail(file.string() + ": " + marked.Error());
  if (const std::string problem = GameConfigurationProblem(*json, GameConst::GameConfigKey); !problem.empty())
    return Result<PackagedFile>::Fail(file.string() + ": " + problem);
  return PackagedFile{"res/gameConfigV3.res", std::move(marked).Value(), FileLayer::Xxtea, file.string()};
}

}  // namespace tools
