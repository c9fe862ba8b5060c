// The analytics front against the SDK recorder: what Init sends and in which order, the switch table of
// every call, the property builders' checks, and the providers' copies.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

#include "NetFixture.h"
#include "client/net/AlyDict.h"
#include "client/net/AlyList.h"
#include "client/net/AnalyticsTools.h"
#include "client/update/VersionBuild.h"
#include "client/update/VersionChecker.h"

namespace keel::test {
namespace {

class AnalyticsToolsTest : public NetTest {
 protected:
  AnalyticsTools& tools() { return AnalyticsTools::Instance(); }
  // Joins kind and name with a space, so a call without a name leaves a trailing space, as in
  // "EnableAutoTrack ".
  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const sdk::AnalyticsCall& call : analytics.Calls()) kinds.push_back(call.kind + " " + call.name);
    return kinds;
  }
};

TEST_F(AnalyticsToolsTest, InitStartsAutomaticEventsWithTheCommonPropertiesOnce) {
  GameConst::channel = "store-a";
  VersionChecker::clear();
  VersionChecker::Instance()->localVersionCode = "41";
  // The build date is a static, so the old value is kept and put back at the end. An assertion
  // that returns early in between would leave the changed date to later tests.
  const std::string buildDate = std::exchange(VersionBuild::buildDate, "20251226");

  tools().Init();
  // The second call must add nothing, as the list below holds each start-up call once.
  tools().Init();

  // The order matters: the common properties are set before the first events are tracked, so that
  // those events can carry them.
  EXPECT_EQ(Kinds(),
            (std::vector<std::string>{"EnableAutoTrack ", "SetSuperProperties ", "SetDynamicSuperProperties ",
                                      "TrackFirst new_device", "Track engine_start"}));
  const auto calls = analytics.Calls();
  const std::string common = R"({"channel":"store-a","hot_res_code":"41","build_code":"20251226"})";
  EXPECT_EQ(calls[0].properties, common);
  EXPECT_EQ(calls[1].properties, common);
  EXPECT_EQ(calls[3].extra, "headless-device");
  EXPECT_FALSE(AnalyticsTools::is_log);
  VersionBuild::buildDate = buildDate;
  VersionChecker::clear();
}

struct SwitchCase {
  const char* name;
  std::function<void(AnalyticsTools&, AlyDict&)> call;
  // Kind and name joined by a space, in the form Kinds() gives; calls without a name end in the
  // space.
  const char* sent;  // what reaches the SDK with the switch on after Init
  bool sentWhenOff;  // whether it reaches the SDK with CanUse off
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << c.name;
}

class AnalyticsSwitchTest : public AnalyticsToolsTest, public ::testing::WithParamInterface<SwitchCase> {};

// Makes the same call three times: before Init, after it, and with the switch off. Init itself
// sends calls, so the counts start from afterInit. With five calls from Init, Login goes to 6 and
// stays there, while Logout goes from 6 to 7.
TEST_P(AnalyticsSwitchTest, CallsNeedInitAndTheSwitch) {
  const SwitchCase& c = GetParam();
  AlyDict dict("battle_end");
  // The property is needed because Track refuses a dictionary without any, which would look the
  // same as a call held back by the switch.
  dict.Add("stars", platform::Json(3));

  c.call(tools(), dict);  // before Init: nothing
  EXPECT_TRUE(analytics.Calls().empty());

  tools().Init();
  const std::size_t afterInit = analytics.Calls().size();
  c.call(tools(), dict);
  ASSERT_EQ(analytics.Calls().size(), afterInit + 1);
  EXPECT_EQ(analytics.Calls().back().kind + " " + analytics.Calls().back().name, c.sent);

  AnalyticsTools::CanUse = false;
  c.call(tools(), dict);
  EXPECT_EQ(analytics.Calls().size(), afterInit + 1 + (c.sentWhenOff ? 1 : 0));
}

// Each lambda takes the dictionary even when it ignores it, so that one function type fits all
// rows. Logout is the one row that still reaches the SDK with the switch off.
INSTANTIATE_TEST_SUITE_P(
    Calls, AnalyticsSwitchTest,
    ::testing::Values(
        SwitchCase{"TrackName", [](AnalyticsTools& a, AlyDict&) { a.Track("open_bag"); }, "Track open_bag",
                   false},
        SwitchCase{"TrackDict", [](AnalyticsTools& a, AlyDict& d) { a.Track(d); }, "Track battle_end", false},
        SwitchCase{"UserSet", [](AnalyticsTools& a, AlyDict& d) { a.UserSet(d); }, "UserSet ", false},
        SwitchCase{"UserSetOnce", [](AnalyticsTools& a, AlyDict& d) { a.UserSetOnce(d); }, "UserSetOnce ",
                   false},
        SwitchCase{"TrackFirstEvent", [](AnalyticsTools& a, AlyDict& d) { a.TrackFirstEvent(d); },
                   "TrackFirst battle_end", false},
        SwitchCase{"Login", [](AnalyticsTools& a, AlyDict&) { a.Login("account-9"); }, "Login account-9",
                   false},
        SwitchCase{"Logout", [](AnalyticsTools& a, AlyDict&) { a.Logout(); }, "Logout ", true}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// Each input breaks a single rule, so each error text can be tied to its cause: a key without
// properties, properties without a key, and an empty account.
TEST_F(AnalyticsToolsTest, EmptyKeysAndPropertiesAreRefusedWithTheirTexts) {
  tools().Init();
  const std::size_t afterInit = analytics.Calls().size();
  AlyDict empty("battle_end");
  AlyDict nameless("");
  nameless.Add("stars", platform::Json(1));

  tools().Track(empty);
  tools().Track(nameless);
  tools().Login("");

  EXPECT_EQ(analytics.Calls().size(), afterInit);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "properties 不能空"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "key 不能空"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "AnalyticsSDK登入id为空"));
}

TEST_F(AnalyticsToolsTest, TrackFirstEventWithoutPropertiesLeavesTheDictAlone) {
  tools().Init();
  AlyDict dict("tutorial_done");

  tools().TrackFirstEvent(dict);

  // The SDK is sent null for the missing properties, but the dictionary must keep its own empty
  // object. If it were turned into null as well, the Add below would have no object to add to.
  EXPECT_EQ(analytics.Calls().back().properties, "null");
  EXPECT_TRUE(dict.properties.IsObject());
  dict.Add("step", platform::Json(4));
  EXPECT_EQ(dict.properties.ToJson(), R"({"step":4})");
}

TEST_F(AnalyticsToolsTest, CacheListIsAddedOnceThenGone) {
  AlyDict dict("shop");
  dict.CreateCacheList("items");
  dict.AddListValue(platform::Json("sword"));
  dict.AddListValue(platform::Json(2));
  dict.AddListToDict();
  // The first call moves the cached list into the properties and drops it. The second therefore
  // finds no list, logs the key and leaves the entry as it was.
  dict.AddListToDict();
  AlyList heroes("heroes");
  heroes.Add(platform::Json("ayla"));
  dict.AddAlyList(heroes);
  // A missing value is refused with its own error; it is not stored as a JSON null.
  dict.AddListValue(std::nullopt);

  EXPECT_EQ(dict.properties.ToJson(), R"({"items":["sword",2],"heroes":["ayla"]})");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "列表值不存在:items\n"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "AddListValue 值为空\n"));
}

TEST_F(AnalyticsToolsTest, PropertySettersFollowTheSwitchAndProvidersGiveCopies) {
  tools().Init();
  tools().SetDynamicSuperPropertiesProperties("vip", platform::Json(2));
  // An empty key is refused with a log and leaves the map alone, so only scene shows up in the
  // automatic properties below.
  tools().SetAutoTrackEventProperties("", platform::Json(1));
  tools().SetAutoTrackEventProperties("scene", platform::Json("main"));
  // The setters obey the same switch as the calls, so "ignored" must not appear once it is on
  // again.
  AnalyticsTools::CanUse = false;
  tools().SetDynamicSuperPropertiesProperties("ignored", platform::Json(1));
  AnalyticsTools::CanUse = true;

  EXPECT_EQ(analytics.DynamicSuperProperties().ToJson(), R"({"vip":2})");
  EXPECT_EQ(analytics.AutoTrackProperties(1, platform::Json::Object()).ToJson(), R"({"scene":"main"})");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "设置事件静态数据，key 为 null"));
  tools().CleanDynamicSuperPropertiesDict();
  EXPECT_EQ(analytics.DynamicSuperProperties().ToJson(), "{}");
}

// The SDK reads the maps from its own threads while the scripts set them.
TEST_F(AnalyticsToolsTest, ProvidersMayBeReadWhileTheMapsChange) {
  tools().Init();
  std::atomic<bool> stop{false};
  // The thread must be joined on each path out, since destroying a joinable std::thread ends the
  // process. Nothing between here and join() may return early, which is why the loop has no
  // ASSERT.
  std::thread reader([&] {
    while (!stop) {
      // Takes its own copy of the map, which must stay a whole object while the main thread sets
      // and clears the original.
      const platform::Json properties = analytics.DynamicSuperProperties();
      EXPECT_TRUE(properties.IsObject());
    }
  });
  for (int i = 0; i < 2000; ++i) {
    tools().SetDynamicSuperPropertiesProperties("level", platform::Json(i));
    // Clears right after setting, at 0, 100 and so on up to 1900. The last 99 rounds only set, so
    // the value left at the end is 1999.
    if (i % 100 == 0) tools().CleanDynamicSuperPropertiesDict();
  }
  // The flag has to be set before join(), or the reader would loop for good and join() would not
  // return.
  stop = true;
  reader.join();
  EXPECT_EQ(analytics.DynamicSuperProperties().ToJson(), R"({"level":1999})");
}

}  // namespace
}  // namespace keel::test
