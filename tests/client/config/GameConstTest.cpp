/*
 * Checks how start-up settings reach the statics of GameConst and what is derived from them.
 * InitJson reads them from a JSON text, InitChannel from the entry held by GameConfigLoader, and
 * further tests cover the opening time, the review flags and the stored mark for finished
 * unpacking. The statics are shared state that outlives a single call, so tests copy them first or
 * preset them to a value the call must change. Loops clear the log before each case, so that a
 * logged error belongs to the case at hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClientStatics.h"
#include "TempDir.h"
#include "client/config/GameConfigLoader.h"
#include "client/config/GameConst.h"
#include "client/net/AnalyticsTools.h"
#include "engine/Node.h"
#include "platform/json/Json.h"

namespace keel::test {
namespace {

using base::LogLevel;
using platform::Json;

// The positions count in the missing-key test: StoreId at index 1 is read before the keys that
// follow it, and isUseGM at index 5 is read last.
const char* const kRequired[] = {"IsUseSDK", "StoreId", "ConfigKey2", "ConfigKey", "IsUseLog", "isUseGM"};

// The smallest text InitJson accepts. Tests add keys to it with Set; a key set again takes the
// later value, as IsUseLog does further down.
Json RequiredOnly() {
  return Json::Object()
      .Set("IsUseSDK", true)
      .Set("StoreId", "store-7")
      .Set("ConfigKey2", "review")
      .Set("ConfigKey", "live")
      .Set("IsUseLog", false)
      .Set("isUseGM", true);
}

class GameConstInitJsonTest : public ClientTest {};

// A tuple of references, so assigning to the result writes the statics themselves. Six keys fill
// seven fields, because "ConfigKey" sets both GameConfigKey1 and GameConfigKey.
auto RequiredStatics() {
  return std::tie(GameConst::IsUseSDK, GameConst::StoreId, GameConst::GameConfigKey2,
                  GameConst::GameConfigKey1, GameConst::GameConfigKey, GameConst::UseLog, GameConst::UseGM);
}

TEST_F(GameConstInitJsonTest, OnlyTheRequiredKeysLeaveEveryOptionalDefault) {
  // Both copies must be taken before InitJson and must hold values; a tuple of references would
  // follow the statics and compare equal whatever the call did.
  const auto defaults = CopyOf(GameConstFields());
  const auto requiredDefaults = CopyOf(RequiredStatics());
  ASSERT_TRUE(GameConst::InitJson(RequiredOnly().ToJson()));
  EXPECT_TRUE(GameConst::IsUseSDK);
  EXPECT_EQ(GameConst::StoreId, "store-7");
  EXPECT_EQ(GameConst::GameConfigKey2, "review");
  EXPECT_EQ(GameConst::GameConfigKey1, "live");
  EXPECT_EQ(GameConst::GameConfigKey, "live");
  EXPECT_FALSE(GameConst::UseLog);
  EXPECT_TRUE(GameConst::UseGM);
  // Turning IsUseLog off also narrows the log to errors, so the error checks in the other tests
  // still see their messages.
  EXPECT_EQ(base::Log::GetFilter(), base::Log::Filter::ErrorsOnly);

  // With what the required keys set put back, nothing may differ from before.
  RequiredStatics() = requiredDefaults;
  EXPECT_EQ(CopyOf(GameConstFields()), defaults);
}

TEST_F(GameConstInitJsonTest, ReadsEveryOptionalKey) {
  // Several keys are named differently from the static they fill: "SDKVZGameID" sets GameId,
  // "PACKAGEID" sets PackageId and "isUseXRes" sets useXresInConfig.
  Json json = RequiredOnly()
                  .Set("IsUseLog", true)
                  .Set("SDKVZGameID", 305)
                  .Set("SDKVZSecretKey", "Secret0123456789")
                  .Set("SDKType", 2)
                  .Set("PACKAGEID", 41)
                  .Set("openTime", 1700000000)
                  .Set("isCompress", true)
                  .Set("isUseXRes", true)
                  .Set("isFullPackage", false)
                  .Set("isShowFlash", true)
                  .Set("isShowLogo", true)
                  .Set("isViewCache", false)
                  .Set("language", "ru")
                  .Set("isOpenBattle", false)
                  .Set("supportLanguages", Json::Array().Push("cn").Push("en"));
  ASSERT_TRUE(GameConst::InitJson(json.ToJson()));
  EXPECT_TRUE(GameConst::UseLog);
  EXPECT_EQ(base::Log::GetFilter(), base::Log::Filter::All);
  // GameId is text, so the JSON number 305 arrives as "305"; OpenTime below is converted the same
  // way.
  EXPECT_EQ(GameConst::GameId, "305");
  EXPECT_EQ(GameConst::GameSecretKey, "Secret0123456789");
  EXPECT_EQ(GameConst::SDKType, 2);
  EXPECT_EQ(GameConst::PackageId, 41);
  EXPECT_EQ(GameConst::OpenTime, "1700000000");
  EXPECT_TRUE(GameConst::isCompressed);
  EXPECT_TRUE(GameConst::useXresInConfig);
  EXPECT_FALSE(GameConst::isFullPackage);
  EXPECT_TRUE(GameConst::isShowFlash);
  EXPECT_TRUE(GameConst::isShowLogo);
  EXPECT_FALSE(GameConst::isViewCache);
  EXPECT_EQ(GameConst::LanguageFlag, "ru");
  EXPECT_FALSE(GameConst::isOpenBattle);
  EXPECT_EQ(GameConst::supportLanguages, (std::vector<std::string>{"cn", "en"}));
}

// The boot sequence stops at the first missing key; what was read before it stays read.
TEST_F(GameConstInitJsonTest, EachMissingRequiredKeyFailsThereKeepingTheKeysBefore) {
  for (std::size_t missing = 0; missing < std::size(kRequired); ++missing) {
    // The statics keep their values from pass to pass, so both are reset to show what this call
    // alone has read.
    GameConst::StoreId = "before";
    GameConst::UseGM = false;
    log().Clear();
    Json json = Json::Object();
    const Json required = RequiredOnly();
    for (const Json::Member& member : required.Members()) {
      if (member.name != kRequired[missing]) json.Set(member.name, member.value);
    }
    EXPECT_FALSE(GameConst::InitJson(json.ToJson())) << kRequired[missing];
    EXPECT_TRUE(
        Logged(LogLevel::Error, std::string("lacks the required key \"") + kRequired[missing] + "\""));
    // With index 0 missing the reading stops at IsUseSDK, and with index 1 at StoreId itself, so
    // "before" stays. From index 2 on, StoreId was already read when the call failed.
    EXPECT_EQ(GameConst::StoreId, missing > 1 ? "store-7" : "before") << kRequired[missing];
    // The flag is read last, so a failure at an earlier key never reaches the true in the text,
    // and in the last pass the key is absent.
    EXPECT_FALSE(GameConst::UseGM) << kRequired[missing];
  }
}

TEST_F(GameConstInitJsonTest, ValuesConvertByTheJsonReaderRulesOrFail) {
  struct Case {
    const char* key;
    Json value;
    std::function<bool()> holds;  // null: the value must be refused
  };
  // Flags accept true and false as text in any case, and numbers, where anything but 0 is true;
  // "yes" and null are refused. Whole numbers may come as "7" or 7.0 but not as 7.5, and must fit
  // 32 signed bits: -2147483648 is the lowest accepted value, while 3000000000 lies above
  // 2147483647. Numbers and flags are accepted where text is wanted, but objects and arrays are
  // not.
  const std::vector<Case> cases = {
      {"IsUseSDK", "TRUE", [] { return GameConst::IsUseSDK; }},
      {"IsUseSDK", 0, [] { return !GameConst::IsUseSDK; }},
      {"IsUseSDK", 2, [] { return GameConst::IsUseSDK; }},
      {"IsUseSDK", "yes", nullptr},
      {"IsUseSDK", Json(), nullptr},
      {"StoreId", 12, [] { return GameConst::StoreId == "12"; }},
      {"StoreId", Json::Object(), nullptr},
      {"SDKVZGameID", "077", [] { return GameConst::GameId == "077"; }},
      {"SDKVZGameID", true, [] { return GameConst::GameId == "True"; }},
      {"SDKVZSecretKey", 1.5, [] { return GameConst::GameSecretKey == "1.5"; }},
      {"openTime", Json(), [] { return GameConst::OpenTime.empty(); }},
      {"SDKType", "7", [] { return GameConst::SDKType == 7; }},
      {"SDKType", 7.0, [] { return GameConst::SDKType == 7; }},
      {"SDKType", 7.5, nullptr},
      {"PACKAGEID", 3000000000LL, nullptr},
      {"PACKAGEID", -2147483648LL, [] { return GameConst::PackageId == -2147483648LL; }},
      {"isFullPackage", "False", [] { return !GameConst::isFullPackage; }},
      {"language", Json::Array(), nullptr},
      {"supportLanguages", Json::Array().Push("vi").Push(4),
       [] {
         // The 4 in the list becomes text. A null in the list is refused, although a null openTime
         // above gives empty text.
         return GameConst::supportLanguages == std::vector<std::string>{"vi", "4"};
       }},
      {"supportLanguages", Json::Array().Push("vi").Push(Json()), nullptr},
      {"supportLanguages", "cn", nullptr},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.key) + " = " + c.value.ToJson();
    log().Clear();
    // For the required keys the case value takes the place of the valid one, so a refusal comes
    // from the value and not from a missing key.
    const bool read = GameConst::InitJson(RequiredOnly().Set(c.key, c.value).ToJson());
    EXPECT_EQ(read, c.holds != nullptr) << label;
    if (c.holds) {
      EXPECT_TRUE(c.holds()) << label;
    } else {
      // The message must name the key, which shows that the call failed at the value under test.
      EXPECT_TRUE(Logged(LogLevel::Error, std::string("\"") + c.key + "\" of the start-up configuration"))
          << label;
    }
  }
}

TEST_F(GameConstInitJsonTest, UnreadableTextsFail) {
  struct Case {
    std::optional<std::string> text;
    const char* logged;
  };
  // An absent text has its own message, while empty, cut-off and non-object texts share one.
  const std::vector<Case> cases = {
      {std::nullopt, "there is no start-up configuration text"},
      {"", "is not a JSON object"},
      {"{\"IsUseSDK\": true,", "is not a JSON object"},
      {"[1, 2]", "is not a JSON object"},
  };
  for (const Case& c : cases) {
    log().Clear();
    EXPECT_FALSE(GameConst::InitJson(c.text)) << c.text.value_or("null");
    EXPECT_TRUE(Logged(LogLevel::Error, c.logged)) << c.text.value_or("null");
  }
}

// The preference is a development switch: a release build ignores it.
TEST_F(GameConstInitJsonTest, DebugSdkPreferenceTurnsTheSdkOffInDevelopmentBuildsOnly) {
  TempDir folder;
  auto store = platform::PreferenceStore::Open(folder.Path());
  ASSERT_TRUE(store.Ok());
  platform::PreferenceStore::SetCurrent(*store);
  struct Case {
    int stored;
    bool useSdk;
  };
  // The JSON turns the SDK on each time, so false can only come from the preference. Just the
  // stored integer 1 does that, and only where kDevelopmentSwitches is true; the first case
  // therefore expects false in a development build and true in a release build.
  for (const Case& c : {Case{1, !keel::build::kDevelopmentSwitches}, Case{2, true}, Case{0, true}}) {
    (*store)->SetInt("__Debug_SDK", c.stored);
    ASSERT_TRUE(GameConst::InitJson(RequiredOnly().ToJson()));
    EXPECT_EQ(GameConst::IsUseSDK, c.useSdk) << c.stored;
  }
  (*store)->SetString("__Debug_SDK", "1");
  ASSERT_TRUE(GameConst::InitJson(RequiredOnly().ToJson()));
  EXPECT_TRUE(GameConst::IsUseSDK) << "a text is not the integer 1";
}

class GameConstOpenTimeTest : public ClientTest {};

TEST_F(GameConstOpenTimeTest, ComparesDecimalSecondsWithNowAndRefusesOtherTexts) {
  world().WallClock().SetUnixSeconds(1000);
  struct Case {
    const char* openTime;
    bool over;
    bool logged;
  };
  // With the clock at 1000, only an earlier second is over: 999 passes and 1000 itself does not.
  // Blanks around the number and one sign are allowed. Other texts are logged and count as not
  // over, including the last one, which is too large for 64 bits.
  const std::vector<Case> cases = {
      {"999", true, false},    {"1000", false, false}, {"1001", false, false},
      {" 999\t", true, false}, {"+999", true, false},  {"-5", true, false},
      {"", false, true},       {"12abc", false, true}, {"1.5", false, true},
      {"+-5", false, true},    {"0x10", false, true},  {"99999999999999999999", false, true},
  };
  for (const Case& c : cases) {
    log().Clear();
    GameConst::OpenTime = c.openTime;
    EXPECT_EQ(GameConst::IsOverOpenTime(), c.over) << "\"" << c.openTime << "\"";
    // Checked for both outcomes, because the false for "1001" and the false for a refused text
    // differ only in the log.
    EXPECT_EQ(Logged(LogLevel::Error, "is not a decimal number"), c.logged) << "\"" << c.openTime << "\"";
  }
}

TEST_F(GameConstOpenTimeTest, ReviewResourceSetNeedsBothFlags) {
  for (const bool audit : {false, true}) {
    for (const bool xres : {false, true}) {
      GameConst::IsAudit = audit;
      GameConst::useXresInConfig = xres;
      // Of the four combinations only true with true gives true.
      EXPECT_EQ(GameConst::isAuditUseAssetsX(), audit && xres);
    }
  }
}

TEST_F(GameConstOpenTimeTest, UncompressDoneIsAStoredPreference) {
  // Without a store the answer is false and an error is logged, so unpacking counts as not done.
  platform::PreferenceStore::SetCurrent(nullptr);
  EXPECT_FALSE(GameConst::IsUncompressDone());
  EXPECT_TRUE(Logged(LogLevel::Error, "no preference store is current"));

  TempDir folder;
  {
    auto store = platform::PreferenceStore::Open(folder.Path());
    ASSERT_TRUE(store.Ok());
    platform::PreferenceStore::SetCurrent(*store);
    EXPECT_FALSE(GameConst::IsUncompressDone());
    GameConst::SetIsUncompressDone(true);
    EXPECT_TRUE(GameConst::IsUncompressDone());
    EXPECT_EQ((*store)->GetInt("_GAME_FINISH_COMPRESSED"), 1);
    // The first store is given up before the folder is opened again, so the value checked below
    // has to come from what was saved there.
    platform::PreferenceStore::SetCurrent(nullptr);
  }
  auto reopened = platform::PreferenceStore::Open(folder.Path());
  ASSERT_TRUE(reopened.Ok());
  platform::PreferenceStore::SetCurrent(*reopened);
  EXPECT_TRUE(GameConst::IsUncompressDone()) << "saved, so a killed process keeps it";
  GameConst::SetIsUncompressDone(false);
  EXPECT_FALSE(GameConst::IsUncompressDone());
  // The default of -1 tells a stored 0 from a key that was removed.
  EXPECT_EQ((*reopened)->GetInt("_GAME_FINISH_COMPRESSED", -1), 0);
}

class GameConstChannelTest : public ClientTest {
 protected:
  // Creates the loader on first use and returns the same one afterwards. It is not made in a
  // constructor because the last test needs a world without it.
  GameConfigLoader& Loader() {
    if (GameConfigLoader::Instance() == nullptr)
      world().CreateNode("GameConfigLoader").AddComponent<GameConfigLoader>();
    return *GameConfigLoader::Instance();
  }
};

TEST_F(GameConstChannelTest, SwitchesParseTrueOrFalseInAnyCaseAndLogOtherValues) {
  struct Case {
    std::optional<std::string> value;  // null: the setting is absent
    bool on;
    bool logged;
  };
  const std::vector<Case> cases = {
      {"true", true, false}, {" TRUE\n", true, false}, {"False", false, false}, {"false ", false, false},
      {"yes", false, true},  {"1", false, true},       {"", false, true},       {std::nullopt, false, true},
  };
  for (const Case& c : cases) {
    log().Clear();
    // Assigning the whole dict drops the switches of the previous pass; otherwise the absent case
    // would still find them.
    Loader().dict = {{"channel", "google"}};
    if (c.value) {
      for (const char* setting : {"AnalyticsToolsCanUse", "AttributionCanUse", "isNetEncrypt"}) {
        Loader().SetValue(setting, *c.value);
      }
    }
    // Each switch starts opposite to the expected result, so InitChannel has to write it. This
    // matters most for unreadable or absent values, which must turn a switch off and not leave it
    // on.
    AnalyticsTools::CanUse = !c.on;
    GameConst::IsUseAttribution = !c.on;
    GameConst::IsNetEncrypt = !c.on;
    GameConst::InitChannel();
    const std::string label = c.value.value_or("absent");
    EXPECT_EQ(AnalyticsTools::CanUse, c.on) << label;
    EXPECT_EQ(GameConst::IsUseAttribution, c.on) << label;
    EXPECT_EQ(GameConst::IsNetEncrypt, c.on) << label;
    EXPECT_EQ(GameConst::channel, "google");
    for (const char* logged : {"AnalyticsToolsCanUse 错误", "AttributionCanUse 错误", "isNetEncrypt 错误"}) {
      EXPECT_EQ(Logged(LogLevel::Error, logged), c.logged) << label << ": " << logged;
    }
    // One error for each of the three switches, and none for the channel.
    EXPECT_EQ(ErrorCount(), c.logged ? 3u : 0u) << label;
  }
}

TEST_F(GameConstChannelTest, PlatformValuesComeFromTheAndroidSettings) {
  // Values for both platforms are present, so the result shows which are picked. The crash report
  // name without a suffix is the Android one.
  Loader().dict = {{"AttributionAppToken_iOS", "ios-token"},
                   {"AttributionAppToken_Android", "android-token"},
                   {"crashReportId", "crash-android"},
                   {"crashReportId_iOS", "crash-ios"}};
  GameConst::InitChannel();
  EXPECT_EQ(GameConst::AttributionToken, "android-token");
  EXPECT_EQ(GameConst::GetCrashReportId(), "crash-android");
  // A channel missing from the entry becomes empty text.
  EXPECT_EQ(GameConst::channel, "");
  Loader().dict.clear();
  // Empty without another InitChannel, because the id is looked up in the loader on every call and
  // not kept in a static.
  EXPECT_EQ(GameConst::GetCrashReportId(), "");
}

TEST_F(GameConstChannelTest, WithoutTheLoaderNothingChanges) {
  GameConst::channel = "kept";
  // Loader() is not called in this test, so Instance is null; InitChannel then logs and leaves the
  // channel as it was.
  GameConst::InitChannel();
  EXPECT_EQ(GameConst::channel, "kept");
  EXPECT_EQ(GameConst::GetCrashReportId(), "");
  EXPECT_TRUE(
      Logged(LogLevel::Error, "GameConst: InitChannel: no GameConfigLoader holds the game configuration"));
}

}  // namespace
}  // namespace keel::test
