// Saves the process-wide client state that tests change (configuration, hot-fix slots) and puts it back, so
// that test order never matters.
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/GameConst.h"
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
    script::HotfixRegistry::Instance().ClearAll();
  }
  SavedClientStatics(const SavedClientStatics&) = delete;
  SavedClientStatics& operator=(const SavedClientStatics&) = delete;

 private:
  bool useLog_ = GameConst::UseLog;
  std::string languageFlag_ = GameConst::LanguageFlag;
  std::vector<std::string> supportLanguages_ = GameConst::supportLanguages;
  std::string resAudit_ = GameConst::RES_AUDIT;
};

// The engine fixture with the client's statics restored after each test.
class ClientTest : public EngineTest {
 private:
  SavedClientStatics saved_;
};

}  // namespace keel::test
