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
  // The reply comes over a real socket, so the script leaves it in the global `got` and the test
  // steps frames until that is set. ASSERT stops the test here on a timeout, before the checks
  // below index a nil.
  ASSERT_TRUE(PumpUntil([&] { return Show("got ~= nil") == "true"; }));
  EXPECT_EQ(Show("got.ok"), "true");
  EXPECT_EQ(Show("got.reply"), R"("{\"name\":\"ayla\"}")");
  EXPECT_EQ(Show("got.id"), "5");
  EXPECT_EQ(Show("got.request"), R"("{\"id\":1}")");
}

TEST_F(NetBindingsTest, TheKeyTableStaysHidden) {
  // The table is a member that C++ code can assign on GameNet, yet a script that names it reads
  // nil.
  EXPECT_EQ(Show("GameNet.Instance.EncryptCodes"), "nil");
  // In C++ the key and IV come back through two out parameters; a script gets them as one
  // indexable result with the key at 1, here 32 bytes long.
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
  // Adding nil under `missing` is reported as an error, and the tracked properties below show that
  // it leaves no entry.
  EXPECT_TRUE(Logged(base::LogLevel::Error, "value 不能空"));
  // The fixture sets `isInited` to false, so the script has to call Init before Track.
  Run("AnalyticsTools.Instance:Init(); AnalyticsTools.Instance:Track(dict)");
  // A Lua list becomes a JSON array and a table with string keys an object, while 3 stays an
  // integer and 0.5 a fraction.
  EXPECT_EQ(analytics.Calls().back().properties,
            R"({"stars":3,"ratio":0.5,"heroes":["ayla","bren"],"gear":{"sword":1}})");
}

TEST_F(NetBindingsTest, ScriptsBuildAndReadPacketsWithStreamBuffers) {
  Run(R"(
    buf = CustomDataStruct.StreamBuffer(64, true, true)
    buf.binaryWriter:WriteInt32(7)
    buf.binaryWriter:WriteString("玩家")
    buf:ResetStream()
    n = buf.binaryReader:ReadInt32()
    s = buf.binaryReader:ReadString()
    full = pcall(function() buf.binaryWriter:WriteBytes(string.rep("x", 100)) end)
  )");
  EXPECT_EQ(Show("n"), "7");
  EXPECT_EQ(Show("s"), "\"玩家\"");
  // 100 bytes do not fit the 64-byte buffer. The write raises an error that pcall catches, so
  // `full` is false.
  EXPECT_EQ(Show("full"), "false");
}

TEST_F(NetBindingsTest, ScriptsKeepATcpConnectionThroughUpdateNetwork) {
  ASSERT_TRUE(server);
  lua->SetGlobal("port", static_cast<int>(server->TcpPort()));
  Run(R"(
    events, packets = {}, {}
    tcp = Networks.QoTcpNetwork(4096, 4096)
    tcp.OnConnect = function(sender, result, msg) events[#events + 1] = "connect " .. result end
    tcp.OnClosed = function(sender, result, msg) events[#events + 1] = "closed " .. result end
    tcp.ReceivePkgStringHandle = function(text) packets[#packets + 1] = text end
    tcp:SetHostPort("127.0.0.1", port)
    tcp:Connect()
  )");
  // The script drives the connection itself: each round calls UpdateNetwork, then looks for what
  // the callbacks have put into `events`.
  ASSERT_TRUE(PumpUntil([&] {
    Run("tcp:UpdateNetwork()");
    return Show("#events") == "1";
  }));
  EXPECT_EQ(Show("events[1]"), "\"connect 0\"");
  // Lua reads the escapes as the bytes 5, 0, 0, 0, a little-endian length of 5, followed by the
  // five bytes of the body.
  Run("tcp:SendMessage('\\5\\0\\0\\0hello')");  // echoed back by the game server
  ASSERT_TRUE(PumpUntil([&] {
    Run("tcp:UpdateNetwork()");
    return Show("#packets") == "1";
  }));
  // The handler gets the body alone, without the four length bytes.
  EXPECT_EQ(Show("packets[1]"), "\"hello\"");
  Run("tcp:Close(); tcp:UpdateNetwork()");
  EXPECT_EQ(Show("events[#events]"), "\"closed -5\"");
}

// Each case pairs a hook slot with a replacement value and the call that must then return it.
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
