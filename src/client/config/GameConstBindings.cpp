/*
 * Publishes the GameConst statics and functions to the scripts under the class name "GameConst".
 * Fields are bound by address, so scripts and client code share one set of values. The two
 * computed values are bound as properties, and the start-up and query calls as functions.
 */
#include <optional>
#include <string>

#include "client/config/GameConst.h"
#include "script/Class.h"

// The three built-in keys (LUA_SECRET_KEY, ENCRYPT_KEY_SERVER_JSON, GameSecretKey) are build secrets and
// stay out of the scripts' reach, so that a hot-fix or a tampered pack cannot read them out.
void RegisterGameConstBindings(script::Binder& binder) {
  using G = GameConst;
  // InitJson's hot-fix slot takes an optional string, so the binder has to know that type. The
  // other binding functions whose slots use it register it as well, so none relies on another
  // having run.
  binder.AddHotfixType<std::optional<std::string>>();
  // A static added to GameConst reaches the scripts only once it has a line here, and the quoted
  // name is what they use, so renaming a member need not change it. Assigning a field stores the
  // value and does nothing more: UseLog does not move the log filter, which is set while InitJson
  // reads "IsUseLog", and GameConfigKey1 does not change the active GameConfigKey. Assigning
  // GameConfigKey does affect a later GameConfigLoader::Init without a name, provided no load has
  // finished or is running.
  script::Class<G>(binder, "GameConst")
      .StaticField("IsAudit", &G::IsAudit)
      .StaticField("useXresInConfig", &G::useXresInConfig)
      .StaticField("CanShowDefaultBg", &G::CanShowDefaultBg)
      .StaticField("IsUseBundle", &G::IsUseBundle)
      .StaticField("IsUseLuaBundle", &G::IsUseLuaBundle)
      .StaticField("IsUseLuaTableBundle", &G::IsUseLuaTableBundle)
      .StaticField("UseLog", &G::UseLog)
      .StaticField("UseGM", &G::UseGM)
      .StaticField("BYTES_SIZE", &G::BYTES_SIZE)
      .StaticField("IsNeedReleaseLuaTable", &G::IsNeedReleaseLuaTable)
      .StaticField("RES_END", &G::RES_END)
      .StaticField("RES_ROOT", &G::RES_ROOT)
      .StaticField("RES_AUDIT_ROOT", &G::RES_AUDIT_ROOT)
      .StaticField("RES_UI", &G::RES_UI)
      .StaticField("RES_TABLE", &G::RES_TABLE)
      .StaticField("RES_TABLE_SPLIT_HEAD", &G::RES_TABLE_SPLIT_HEAD)
      .StaticField("RES_IMAGE", &G::RES_IMAGE)
      .StaticField("RES_ATLAS", &G::RES_ATLAS)
      .StaticField("RES_LUA", &G::RES_LUA)
      .StaticField("RES_VERSION", &G::RES_VERSION)
      .StaticField("RES_RESINFO", &G::RES_RESINFO)
      .StaticField("RES_MATERIAL", &G::RES_MATERIAL)
      .StaticField("RES_AUDIT", &G::RES_AUDIT)
      .StaticField("RES_AUDIT1", &G::RES_AUDIT1)
      .StaticField("LUA_Encrypt_YES", &G::LUA_Encrypt_YES)
      .StaticField("LUA_Encrypt_NO", &G::LUA_Encrypt_NO)
      .StaticField("IsUseSDK", &G::IsUseSDK)
      .StaticField("IsUseAttribution", &G::IsUseAttribution)
      .StaticField("AttributionToken", &G::AttributionToken)
      .StaticField("PackageId", &G::PackageId)
      .StaticField("StoreId", &G::StoreId)
      .StaticField("LanguageFlag", &G::LanguageFlag)
      .StaticField("supportLanguages", &G::supportLanguages)
      .StaticField("GameConfigKey", &G::GameConfigKey)
      .StaticField("GameConfigKey1", &G::GameConfigKey1)
      .StaticField("GameConfigKey2", &G::GameConfigKey2)
      .StaticField("GameId", &G::GameId)
      .StaticField("channel", &G::channel)
      .StaticField("SDKType", &G::SDKType)
      .StaticField("IsNetEncrypt", &G::IsNetEncrypt)
      .StaticField("OpenTime", &G::OpenTime)
      .StaticField("isCompressed", &G::isCompressed)
      .StaticField("isFullPackage", &G::isFullPackage)
      .StaticField("isShowLogo", &G::isShowLogo)
      .StaticField("isShowFlash", &G::isShowFlash)
      .StaticField("isPreRequireLuaTable", &G::isPreRequireLuaTable)
      .StaticField("isViewCache", &G::isViewCache)
      .StaticField("isOpenBattle", &G::isOpenBattle)
      .StaticProperty("isAuditUseAssetsX", &G::isAuditUseAssetsX)
      .StaticProperty("GameSystemInfo", &G::GameSystemInfo)
      .StaticFunction("InitJson", &G::InitJson)
      .StaticFunction("InitChannel", &G::InitChannel)
      .StaticFunction("GetCrashReportId", &G::GetCrashReportId)
      .StaticFunction("IsOverOpenTime", &G::IsOverOpenTime)
      .StaticFunction("IsUncompressDone", &G::IsUncompressDone)
      .StaticFunction("SetIsUncompressDone", &G::SetIsUncompressDone);
}
