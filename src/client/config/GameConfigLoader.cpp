/*
 * Loads an enciphered JSON file and keeps the settings of one of its entries as text by name. Init
 * starts IE_Load, which reads the file, removes two layers and lets SelectEntry copy the entry
 * whose "key" equals configKey into dict. GetValue and SetValue then work on dict in memory, while
 * _configContent keeps the whole deciphered text. _inited turns true at the end of a good load, so
 * after a failed one Init can be called again.
 */
#include "client/config/GameConfigLoader.h"

#include <filesystem>

#include "base/Log.h"
#include "client/config/GameConst.h"
#include "client/config/JsonTextForm.h"
#include "client/files/FileUtils.h"
#include "client/files/XXTEA.h"
#include "client/resources/BundleMananger.h"
#include "engine/Node.h"
#include "platform/json/Json.h"
#include "platform/web/FileUri.h"
#include "platform/web/WebRequest.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(GameConfigLoader, "GameConfigLoader")
KEEL_REGISTER_HOTFIX(GameConfigLoader, Hotfix0_get_Instance);
KEEL_REGISTER_HOTFIX(GameConfigLoader, Hotfix0_get_Inited);
KEEL_REGISTER_HOTFIX(GameConfigLoader, Hotfix0_Init);
KEEL_REGISTER_HOTFIX(GameConfigLoader, Hotfix0_Dispose);
KEEL_REGISTER_HOTFIX(GameConfigLoader, Hotfix0_GetValue);
KEEL_REGISTER_HOTFIX(GameConfigLoader, Hotfix0_SetValue);
KEEL_REGISTER_HOTFIX(GameConfigLoader, Hotfix0_GetDictJsonString);

namespace {

constexpr const char* kConfigFile = "res/gameConfigV3.res";

}  // namespace

GameConfigLoader* GameConfigLoader::Instance() {
  KEEL_HOTFIX_STATIC(GameConfigLoader, Hotfix0_get_Instance);
  return _instance.Get();
}

bool GameConfigLoader::Inited() const {
  KEEL_HOTFIX(GameConfigLoader, Hotfix0_get_Inited);
  return _inited;
}

void GameConfigLoader::Init(const std::optional<std::string>& name) {
  KEEL_HOTFIX(GameConfigLoader, Hotfix0_Init, name);
  // A second load while one runs would race it for dict.
  if (_inited || _loading.IsRunning()) return;
  _loading = StartRoutine(IE_Load(name.value_or("")));
}

void GameConfigLoader::Dispose() {
  KEEL_HOTFIX(GameConfigLoader, Hotfix0_Dispose);
  _configContent.clear();
  dict.clear();
  _inited = false;
}

std::string GameConfigLoader::GetValue(const std::string& key) const {
  KEEL_HOTFIX(GameConfigLoader, Hotfix0_GetValue, key);
  const auto found = dict.find(key);
  // A missing key and a setting with empty text give the same answer.
  return found == dict.end() ? std::string() : found->second;
}

void GameConfigLoader::SetValue(const std::string& key, const std::string& value) {
  KEEL_HOTFIX(GameConfigLoader, Hotfix0_SetValue, key, value);
  dict.insert_or_assign(key, value);
}

std::string GameConfigLoader::GetDictJsonString() const {
  KEEL_HOTFIX(GameConfigLoader, Hotfix0_GetDictJsonString);
  // The text as deciphered from the file; values put in with SetValue do not appear in it.
  return _configContent;
}

void GameConfigLoader::OnWake() {
  _instance = this;
  GetNode().KeepAcrossSceneLoads();
}

void GameConfigLoader::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

engine::Routine GameConfigLoader::IE_Load(std::string name) {
  configKey = name.empty() ? GameConst::GameConfigKey : name;
  // Emptied before the first wait, so values set earlier do not mix with the new entry's.
  dict.clear();
  const std::string downloaded = BundleMananger::OutPath() + kConfigFile;
  std::error_code ignored;
  // The error_code form keeps a file system error from throwing; a missing file leads to the
  // packaged copy.
  const std::string path = std::filesystem::is_regular_file(downloaded, ignored)
                               ? downloaded
                               : FileUtils::Mapper(BundleMananger::InPath() + kConfigFile);
  const std::string uri = platform::FileUri(path);
  const std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(uri);
  co_await request->Send();
  // An empty body counts as a failure even when the request succeeded, and the message tells the
  // two apart.
  if (request->Body().empty()) {
    base::Log::Error("GameConfigLoader",
                     "the game configuration " + uri + " was not read: " +
                         (request->Succeeded() ? std::string("it is empty") : request->Error()));
    request->Dispose();
    co_return;
  }
  // The file layer comes off first, as the XXTEA text lies inside it.
  const std::optional<std::string> layered = FileUtils::DecrpytFileBytes2String(request->Body());
  request->Dispose();
  const std::optional<std::string> content =
      layered ? XXTEA::DecryptWithHeadBob(*layered, GameConst::ENCRYPT_KEY_SERVER_JSON) : std::nullopt;
  if (!content) {
    base::Log::Error("GameConfigLoader", "the game configuration " + uri + " does not decipher");
    co_return;
  }
  _configContent = *content;
  if (SelectEntry()) _inited = true;
}

bool GameConfigLoader::SelectEntry() {
  const base::Result<platform::Json> json = platform::Json::Parse(_configContent);
  if (!json || !json->IsObject()) {
    base::Log::Error("GameConfigLoader", "the game configuration is not a JSON object" +
                                             (json ? std::string() : ": " + json.Error()));
    return false;
  }
  // With configKey "2" and entries keyed "1" and "2", the first is passed over and all members of
  // the second are copied, "key" included. An entry without "key" stops the search if it comes
  // before the match; after it, the loop has already ended.
  for (const platform::Json::Member& member : json->Members()) {
    const platform::Json* key = member.value.Find("key");
    if (key == nullptr) {
      base::Log::Error("GameConfigLoader",
                       "the game configuration entry \"" + member.name + "\" has no \"key\"");
      return false;
    }
    if (JsonTextForm(*key) != configKey) continue;
    for (const platform::Json::Member& setting : member.value.Members()) {
      dict.insert_or_assign(setting.name, JsonTextForm(setting.value));
    }
    break;
  }
  // Reached without a match too, with nothing copied into dict.
  return true;
}
