// The client's static configuration blackboard: resource path constants, build switches, the keys of the
// file layers and the values read at start-up from the two configuration files. Every field is readable
// and writable by the scripts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "keel/BuildSettings.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class GameConst {
 public:
  inline static bool IsAudit = false;
  inline static bool useXresInConfig = false;
  inline static bool CanShowDefaultBg = false;
  inline static bool IsUseBundle = false;
  inline static bool IsUseLuaBundle = false;
  inline static bool IsUseLuaTableBundle = false;
  inline static bool UseLog = false;
  inline static bool UseGM = false;
  inline static std::uint32_t BYTES_SIZE = 1000;
  inline static bool IsNeedReleaseLuaTable = true;
  inline static std::string RES_END = ".res";
  inline static std::string RES_ROOT = "res/";
  inline static std::string RES_AUDIT_ROOT = "x_res/";
  inline static std::string RES_UI = "res/template/ui";
  inline static std::string RES_TABLE = "res/table/";
  inline static std::string RES_TABLE_SPLIT_HEAD = "split_";
  inline static std::string RES_IMAGE = "res/image/";
  inline static std::string RES_ATLAS = "res/image/atlas/";
  inline static std::string RES_LUA = "res/lua";
  inline static std::string RES_VERSION = "res/version";
  inline static std::string RES_RESINFO = "res/resinfo";
  inline static std::string RES_MATERIAL = "res/material/";
  inline static std::string RES_AUDIT = "_x";
  inline static std::string RES_AUDIT1 = "x_";
  inline static std::string LUA_SECRET_KEY = keel::build::kLuaSecretKey;
  inline static std::string LUA_Encrypt_YES = "--[[Sign?Y]]";
  inline static std::string LUA_Encrypt_NO = "--[[Sign?N]]";
  inline static bool IsUseSDK = false;
  inline static bool IsUseAttribution = false;
  inline static std::string AttributionToken;
  inline static std::int32_t PackageId = 0;
  inline static std::string StoreId;
  inline static std::string LanguageFlag;
  // Empty means the configuration named no supported languages.
  inline static std::vector<std::string> supportLanguages;
  inline static std::string GameConfigKey;
  inline static std::string GameConfigKey1;
  inline static std::string GameConfigKey2;
  inline static std::string GameId = keel::build::kGameId;
  inline static std::string GameSecretKey = keel::build::kGameSecretKey;
  inline static std::string channel;
  inline static std::int32_t SDKType = 0;
  inline static std::string ENCRYPT_KEY_SERVER_JSON = keel::build::kEncryptKeyServerJson;
  inline static bool IsNetEncrypt = true;
  inline static std::string OpenTime;
  inline static bool isCompressed = false;
  inline static bool isFullPackage = true;
  inline static bool isShowLogo = false;
  inline static bool isShowFlash = false;
  inline static bool isPreRequireLuaTable = false;
  inline static bool isViewCache = true;
  inline static bool isOpenBattle = true;

  // Fills the statics from the start-up configuration "config2.json" (after its two layers); null means
  // it could not be read. False, logged, when the text is null, not a JSON object, lacks a required key
  // or holds a value of the wrong type: the statics read before that key keep their new values.
  static bool InitJson(const std::optional<std::string>& json);
  // Applies the selected game-configuration entry (GameConfigLoader): the channel, the analytics,
  // attribution and request-enciphering switches, and the attribution token of the platform. A switch
  // whose setting is not "true" or "false" is off, logged as "<setting> 错误".
  static void InitChannel();
  // The crash-report id of the platform from the selected entry; empty when absent.
  static std::string GetCrashReportId();
  // The store-review mode runs on the review resource set when the configuration allows it.
  static bool isAuditUseAssetsX();
  // The device, system and graphics facts as lines of text (GameSystemInfoGetter).
  static std::string GameSystemInfo();
  // Whether OpenTime, whole Unix seconds, lies before now. False, logged, when it is not a decimal number.
  static bool IsOverOpenTime();
  // The first-run unpacking finished; kept as the preference "_GAME_FINISH_COMPRESSED".
  static bool IsUncompressDone();
  static void SetIsUncompressDone(bool isDone);

  KEEL_HOTFIX_SLOT(Hotfix0_InitJson, bool(const std::optional<std::string>&));
  KEEL_HOTFIX_SLOT(Hotfix0_InitChannel, void());
  KEEL_HOTFIX_SLOT(Hotfix0_GetCrashReportId, std::string());
  KEEL_HOTFIX_SLOT(Hotfix0_get_isAuditUseAssetsX, bool());
  KEEL_HOTFIX_SLOT(Hotfix0_get_GameSystemInfo, std::string());
  KEEL_HOTFIX_SLOT(Hotfix0_IsOverOpenTime, bool());
  KEEL_HOTFIX_SLOT(Hotfix0_IsUncompressDone, bool());
  KEEL_HOTFIX_SLOT(Hotfix0_SetIsUncompressDone, void(bool));
};

void RegisterGameConstBindings(script::Binder& binder);
