// Saves the process-wide client state that tests change (configuration, the path map, the log filter,
// the scripts' string store and date texts, the analytics switch, language, culture, the current preference
// store, hot-fix slots) and puts it back, so that test order never matters.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "EngineFixture.h"
#include "base/Culture.h"
#include "client/config/GameConst.h"
#include "client/config/ServiceStatic.h"
#include "client/core/TimeUtil.h"
#include "client/files/FileUtils.h"
#include "client/lang/LanguageUtil.h"
#include "client/net/AnalyticsTools.h"
#include "platform/prefs/PreferenceStore.h"
#include "script/HotfixRegistry.h"

namespace keel::test {

// Every static of the configuration blackboard, so that a test may change any of them.
inline auto GameConstFields() {
  // Returns a tuple of references, so one list serves both to copy the values and to assign them
  // back. A static left out here would leak its changed value into later tests.
  return std::tie(
      GameConst::IsAudit, GameConst::useXresInConfig, GameConst::CanShowDefaultBg, GameConst::IsUseBundle,
      GameConst::IsUseLuaBundle, GameConst::IsUseLuaTableBundle, GameConst::UseLog, GameConst::UseGM,
      GameConst::BYTES_SIZE, GameConst::IsNeedReleaseLuaTable, GameConst::RES_END, GameConst::RES_ROOT,
      GameConst::RES_AUDIT_ROOT, GameConst::RES_UI, GameConst::RES_TABLE, GameConst::RES_TABLE_SPLIT_HEAD,
      GameConst::RES_IMAGE, GameConst::RES_ATLAS, GameConst::RES_LUA, GameConst::RES_VERSION,
      GameConst::RES_RESINFO, GameConst::RES_MATERIAL, GameConst::RES_AUDIT, GameConst::RES_AUDIT1,
      GameConst::LUA_SECRET_KEY, GameConst::LUA_Encrypt_YES, GameConst::LUA_Encrypt_NO, GameConst::IsUseSDK,
      GameConst::IsUseAttribution, GameConst::AttributionToken, GameConst::PackageId, GameConst::StoreId,
      GameConst::LanguageFlag, GameConst::supportLanguages, GameConst::GameConfigKey,
      GameConst::GameConfigKey1, GameConst::GameConfigKey2, GameConst::GameId, GameConst::GameSecretKey,
      GameConst::channel, GameConst::SDKType, GameConst::ENCRYPT_KEY_SERVER_JSON, GameConst::IsNetEncrypt,
      GameConst::OpenTime, GameConst::isCompressed, GameConst::isFullPackage, GameConst::isShowLogo,
      GameConst::isShowFlash, GameConst::isPreRequireLuaTable, GameConst::isViewCache,
      GameConst::isOpenBattle);
}

inline auto TimeUtilFields() {
  return std::tie(TimeUtil::sz_yy, TimeUtil::sz_mm, TimeUtil::sz_dd, TimeUtil::sz_dd1, TimeUtil::sz_h,
                  TimeUtil::sz_m, TimeUtil::sz_s);
}

inline auto ServiceStaticFields() {
  return std::tie(ServiceStatic::SkipLogin, ServiceStatic::AccountJson, ServiceStatic::ChangeServerJson,
                  ServiceStatic::dict);
}

// Turns a tuple of references into a tuple of values: std::tuple(field...) deduces plain types, so
// a tuple<bool&, std::string&> becomes a tuple<bool, std::string>. Without this the saved tuple
// would refer to the statics themselves and follow every change.
template <class Tie>
auto CopyOf(const Tie& fields) {
  return std::apply([](const auto&... field) { return std::tuple(field...); }, fields);
}

// Takes its snapshot in the member initialisers and writes it back in the destructor. A static
// outside the three field lists needs both a member here and a line in the destructor.
class SavedClientStatics {
 public:
  // Hot-fix slots are not saved: they are emptied before and after each test, so a replacement
  // installed by one test cannot reach the next.
  SavedClientStatics() { script::HotfixRegistry::Instance().ClearAll(); }
  ~SavedClientStatics() {
    // The left side is a temporary tuple of references, so the assignment writes through it into
    // the statics themselves.
    GameConstFields() = gameConst_;
    FileUtils::_fileMap = fileMap_;
    FileUtils::_inited = fileMapInited_;
    FileUtils::FILE_ENCRYPT_KEY = fileEncryptKey_;
    base::Log::SetFilter(logFilter_);
    ServiceStaticFields() = serviceStatic_;
    TimeUtilFields() = timeUtil_;
    AnalyticsTools::CanUse = analyticsCanUse_;
    LanguageUtil::_cur_language = curLanguage_;
    LanguageUtil::cur_type = curType_;
    LanguageUtil::language_dict = languageDict_;
    LanguageUtil::language_code = languageCode_;
    LanguageUtil::is_init = isInit_;
    base::Culture::SetCurrent(culture_);
    platform::PreferenceStore::SetCurrent(store_);
    script::HotfixRegistry::Instance().ClearAll();
  }
  // A copy would write the same snapshot back a second time, at a moment nobody chose.
  SavedClientStatics(const SavedClientStatics&) = delete;
  SavedClientStatics& operator=(const SavedClientStatics&) = delete;

 private:
  decltype(CopyOf(GameConstFields())) gameConst_ = CopyOf(GameConstFields());
  FileUtils::PathMap fileMap_ = FileUtils::_fileMap;
  bool fileMapInited_ = FileUtils::_inited;
  std::string fileEncryptKey_ = FileUtils::FILE_ENCRYPT_KEY;
  base::Log::Filter logFilter_ = base::Log::GetFilter();
  decltype(CopyOf(ServiceStaticFields())) serviceStatic_ = CopyOf(ServiceStaticFields());
  decltype(CopyOf(TimeUtilFields())) timeUtil_ = CopyOf(TimeUtilFields());
  bool analyticsCanUse_ = AnalyticsTools::CanUse;
  std::string curLanguage_ = LanguageUtil::_cur_language;
  LANGUAGE_TYPE curType_ = LanguageUtil::cur_type;
  // Kept as an optional, so that having no dictionary is restored as such and not as an empty one.
  std::optional<std::unordered_map<std::string, std::string>> languageDict_ = LanguageUtil::language_dict;
  std::int32_t languageCode_ = LanguageUtil::language_code;
  bool isInit_ = LanguageUtil::is_init;
  // Only a reference is kept, so the culture that was current at the start must outlive the test.
  const base::Culture& culture_ = base::Culture::Current();
  // Sharing ownership keeps the earlier store alive while a test has made another one current.
  std::shared_ptr<platform::PreferenceStore> store_ = platform::PreferenceStore::Current();
};

// The engine fixture with the client's statics restored after each test.
class ClientTest : public EngineTest {
 private:
  // Built after the engine part but before the members and constructor bodies of derived fixtures,
  // so it saves the values before they change any. Destruction runs the other way round: derived
  // fixtures clean up first, then the statics are restored, then the engine goes.
  SavedClientStatics saved_;
};

}  // namespace keel::test
