// What the scripts reach of the request client and the analytics builders, and the hot-fix hooks.

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "ClientLuaTest.h"
#include "HotfixCases.h"
#include "NetFixture.h"
#include "client/net/AesCrypto.h"

namespace keel::test {
namespace {

using NetBindingsTest = ClientLuaTestOf<NetTest>;

TEST_F(NetBindingsTest, ScriptSendsARequestAndGetsItsReply) {
  ASSERT_TRUE(server);
  server->Http().SetReply("player/info", R"({"name":"ayla"})");
  Run(R"(
    got = nil
    GameNet.Instance:SendShort(5, "player/info", '{"id":1}', false, function(ok, reply, id, name, request)
      got = {ok = ok, reply = reply, id = id, name = name, request = request}
    end)
  )");
  ASSERT_TRUE(PumpUntil([&] { return Show("got ~= nil") == "true"; }));
  EXPECT_EQ(Show("got.ok"), "true");
  EXPECT_EQ(Show("got.reply"), R"("{\"name\":\"ayla\"}")");
  EXPECT_EQ(Show("got.id"), "5");
  EXPECT_EQ(Show("got.request"), R"("{\"id\":1}")");
}

TEST_F(NetBindingsTest, TheKeyTableStaysHidden) {
  EXPECT_EQ(Show("GameNet.Instance.EncryptCodes"), "nil");
  EXPECT_EQ(Show("#GameNet.Instance:AesKeyAndIV(42)[1]"), "32");
  EXPECT_EQ(Show("AesCrypto.CheckKey('0123456789abcdef')"), "true");
}

TEST_F(NetBindingsTest, ScriptsBuildEventPropertiesFromLuaValues) {
  Run(R"(
    dict = AlyDict("battle_end")
    dict:Add("stars", 3)
    dict:Add("ratio", 0.5)
    dict:Add("heroes", {"ayla", "bren"})
    dict:Add("gear", {sword = 1})
    dict:Add("missing", nil)
  )");
  EXPECT_EQ(Show("dict.properties.stars"), "3");
  EXPECT_EQ(Show("dict.properties.heroes[2]"), R"("bren")");
  EXPECT_EQ(Show("dict.properties.gear.sword"), "1");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "value 不能空"));
  Run("AnalyticsTools.Instance:Init(); AnalyticsTools.Instance:Track(dict)");
  EXPECT_EQ(analytics.Calls().back().properties,
            R"({"stars":3,"ratio":0.5,"heroes":["ayla","bren"],"gear":{"sword":1}})");
}

INSTANTIATE_TEST_SUITE_P(
    NetSlots, HotfixHookTest,
    ::testing::Values(HookCase{"GameNet", "__Hotfix0_get_Instance", static_cast<GameNet*>(nullptr),
                               Returns<GameNet*>([] { return GameNet::Instance(); })},
                      HookCase{"AnalyticsTools", "__Hotfix0_GetDynamicSuperProperties",
                               platform::Json("fixed"), Returns<platform::Json>([] {
                                 return AnalyticsTools::Instance().GetDynamicSuperProperties();
                               })}),
    [](const ::testing::TestParamInfo<HookCase>& info) {
      return std::string(info.param.className) + info.param.slotName;
    });

}  // namespace
}  // namespace keel::test
