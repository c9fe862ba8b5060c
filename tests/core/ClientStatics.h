// Saves the process-wide client state that tests change (configuration, language, culture, the current
// preference store, hot-fix slots) and puts it back, so that test order never matters.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "EngineFixture.h"
#include "core/GameConst.h"
#include "core/LanguageUtil.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Culture.h"
#include "script/HotfixRegistry.h"

namespace keel::test {

class SavedClientStatics {
 public:
  SavedClientStatics() { script::HotfixRegistry::Instance().ClearAll(); }
  ~SavedClientStatics() {
    GameConst::UseLog = useLog_;
    GameConst::LanguageFlag = languageFlag_;
    GameConst::supportLanguages = supportLanguages_;
    GameConst::RES_AUDIT = resAudit_;
    LanguageUtil::_cur_language = curLanguage_;
    LanguageUtil::cur_type = curType_;
    LanguageUtil::language_dict = languageDict_;
    LanguageUtil::language_code = languageCode_;
    LanguageUtil::is_init = isInit_;
    platform::Culture::SetCurrent(culture_);
    platform::PreferenceStore::SetCurrent(store_);
    script::HotfixRegistry::Instance().ClearAll();
  }
  SavedClientStatics(const SavedClientStatics&) = delete;
  SavedClientStatics& operator=(const SavedClientStatics&) = delete;

 private:
  bool useLog_ = GameConst::UseLog;
  std::string languageFlag_ = GameConst::LanguageFlag;
  std::vector<std::string> supportLanguages_ = GameConst::supportLanguages;
  std::string resAudit_ = GameConst::RES_AUDIT;
  std::string curLanguage_ = LanguageUtil::_cur_language;
  LANGUAGE_TYPE curType_ = LanguageUtil::cur_type;
  std::optional<std::unordered_map<std::string, std::string>> languageDict_ = LanguageUtil::language_dict;
  std::int32_t languageCode_ = LanguageUtil::language_code;
  bool isInit_ = LanguageUtil::is_init;
  const platform::Culture& culture_ = platform::Culture::Current();
  std::shared_ptr<platform::PreferenceStore> store_ = platform::PreferenceStore::Current();
};

// The engine fixture with the client's statics restored after each test.
class ClientTest : public EngineTest {
 private:
  SavedClientStatics saved_;
};

}  // namespace keel::test
