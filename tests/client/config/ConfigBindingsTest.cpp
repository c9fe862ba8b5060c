/*
 * Runs small Lua chunks against the bindings of GameConst, ServiceStatic and GameConfigLoader and
 * checks both directions: what a script writes is read back through the C++ members, and what C++
 * holds is turned into text by Show. Globals set in one Run, such as unread or ok, are read by a
 * later Show, so the order of the chunks matters. A refused assignment shows up as text that
 * starts with "error:", so it can be compared like a value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientLuaTest.h"
#include "client/config/GameConfigLoader.h"
#include "client/config/GameConst.h"
#include "client/config/ServiceStatic.h"
#include "engine/Node.h"

namespace keel::test {
namespace {

using ConfigBindingsTest = ClientLuaTest;

// Every static of GameConst that scripts see, in declaration order.
constexpr const char* kGameConstStatics = R"lua({
  "IsAudit", "useXresInConfig", "CanShowDefaultBg", "IsUseBundle", "IsUseLuaBundle", "IsUseLuaTableBundle",
  "UseLog", "UseGM", "BYTES_SIZE", "IsNeedReleaseLuaTable", "RES_END", "RES_ROOT", "RES_AUDIT_ROOT", "RES_UI",
  "RES_TABLE", "RES_TABLE_SPLIT_HEAD", "RES_IMAGE", "RES_ATLAS", "RES_LUA", "RES_VERSION", "RES_RESINFO",
  "RES_MATERIAL", "RES_AUDIT", "RES_AUDIT1", "LUA_Encrypt_YES", "LUA_Encrypt_NO", "IsUseSDK",
  "IsUseAttribution", "AttributionToken", "PackageId", "StoreId", "LanguageFlag", "supportLanguages",
  "GameConfigKey", "GameConfigKey1", "GameConfigKey2", "GameId", "channel", "SDKType", "IsNetEncrypt",
  "OpenTime", "isCompressed", "isFullPackage", "isShowLogo", "isShowFlash", "isPreRequireLuaTable",
  "isViewCache", "isOpenBattle"})lua";

// Each static is written back with the value just read, so the loop changes nothing. Assigning to
// an unknown name raises no error, as the key test below shows, so a missing binding is caught by
// the nil read. Names are collected so that one failure lists them together.
TEST_F(ConfigBindingsTest, EveryGameConstStaticIsReadableAndWritable) {
  Run(std::string("names = ") + kGameConstStatics + R"lua(
    unread = {}
    for _, name in ipairs(names) do
      local value = GameConst[name]
      if value == nil then unread[#unread + 1] = name end
      GameConst[name] = value
    end
  )lua");
  EXPECT_EQ(Show("unread"), "{}");

  // One static of each kind: flag, unsigned number, signed number, text and list of texts.
  Run(R"lua(
    GameConst.IsAudit = true
    GameConst.BYTES_SIZE = 4096
    GameConst.PackageId = -7
    GameConst.RES_END = ".bin"
    GameConst.supportLanguages = {"cn", "en"}
  )lua");
  EXPECT_TRUE(GameConst::IsAudit);
  EXPECT_EQ(GameConst::BYTES_SIZE, 4096u);
  EXPECT_EQ(GameConst::PackageId, -7);
  EXPECT_EQ(GameConst::RES_END, ".bin");
  EXPECT_EQ(GameConst::supportLanguages, (std::vector<std::string>{"cn", "en"}));
  // Lua lists count from 1, so element 0 of the vector shows as [1].
  EXPECT_EQ(Show("GameConst.supportLanguages"), R"({[1]="cn",[2]="en"})");
  // The field is an unsigned 32-bit number, so -1 must be refused instead of wrapping to
  // 4294967295. Show takes an expression, hence the function around the assignment.
  EXPECT_EQ(Show("(function() GameConst.BYTES_SIZE = -1 end)()"),
            "error: test:1: bad value for 'GameConst.BYTES_SIZE' (number -1 is out of range for uint32)");
}

TEST_F(ConfigBindingsTest, TheBuiltInKeysAreOutOfTheScriptsReach) {
  const std::string luaKey = GameConst::LUA_SECRET_KEY;
  // The names read as nil, and a table built from nils alone is empty, so one exposed key would
  // already change the text.
  EXPECT_EQ(Show("{GameConst.LUA_SECRET_KEY, GameConst.ENCRYPT_KEY_SERVER_JSON, GameConst.GameSecretKey, "
                 "FileUtils.FILE_ENCRYPT_KEY}"),
            "{}");
  // A script may put its own field there; the key itself does not change.
  Run("GameConst.LUA_SECRET_KEY = 'guess'");
  EXPECT_EQ(GameConst::LUA_SECRET_KEY, luaKey);
}

TEST_F(ConfigBindingsTest, GameConstFunctionsWorkOnTheStatics) {
  Run(R"lua(
    ok = GameConst.InitJson([[{"IsUseSDK": true, "StoreId": "s1", "ConfigKey2": "k2", "ConfigKey": "k1",
                               "IsUseLog": false, "isUseGM": true}]])
    failed = GameConst.InitJson(nil)
  )lua");
  // The failed call with nil came second, and the values of the first call are still there.
  // GameConfigKey comes from "ConfigKey", not from "ConfigKey2".
  EXPECT_EQ(Show("{ok, failed, GameConst.StoreId, GameConst.GameConfigKey, GameConst.UseGM}"),
            R"({[1]=true,[2]=false,[3]="s1",[4]="k1",[5]=true})");

  Run("GameConst.IsAudit = true; GameConst.useXresInConfig = true");
  EXPECT_EQ(Show("GameConst.isAuditUseAssetsX"), "true");
  // The value is worked out from the two flags set above, so there is nothing a script could
  // assign to.
  EXPECT_EQ(Show("(function() GameConst.isAuditUseAssetsX = false end)()"),
            "error: test:1: GameConst.isAuditUseAssetsX is read-only");
  Run("GameConst.OpenTime = '1'");
  EXPECT_EQ(Show("GameConst.IsOverOpenTime()"), "true");
}

TEST_F(ConfigBindingsTest, ServiceStaticKeepsTheScriptsTexts) {
  Run(R"lua(
    ServiceStatic.SetValue("token", "abc")
    ServiceStatic.SetValue("", "ignored")
    ServiceStatic.SkipLogin = true
    ServiceStatic.AccountJson = "{}"
  )lua");
  EXPECT_EQ(ServiceStatic::GetValue("token"), "abc");
  EXPECT_TRUE(ServiceStatic::SkipLogin);
  // The entry with the empty name was dropped, so token stands alone in the store, and a nil key
  // reads as empty text without an error.
  EXPECT_EQ(Show("{ServiceStatic.GetValue('token'), ServiceStatic.GetValue(nil), ServiceStatic.dict}"),
            R"({[1]="abc",[2]="",[3]={token="abc"}})");

  // The table read is a copy; assigning one replaces the whole store.
  Run("local d = ServiceStatic.dict; d.token = 'changed'");
  EXPECT_EQ(ServiceStatic::GetValue("token"), "abc");
  Run("ServiceStatic.dict = {a = '1', b = '2'}");
  EXPECT_EQ(ServiceStatic::dict, (decltype(ServiceStatic::dict){{"a", "1"}, {"b", "2"}}));
  // The number 1 is not turned into "1" here; the error names the field that has the wrong type.
  EXPECT_EQ(Show("(function() ServiceStatic.dict = {a = 1} end)()"),
            "error: test:1: bad value for 'ServiceStatic.dict' (field 'a': string expected, got number)");

  // Clear resets the SkipLogin flag along with the store.
  Run("ServiceStatic.Clear()");
  EXPECT_TRUE(ServiceStatic::dict.empty());
  EXPECT_FALSE(ServiceStatic::SkipLogin);
}

TEST_F(ConfigBindingsTest, ScriptsHotFixMethodsWithOptionalTexts) {
  // The name to set is "__Hotfix0_" followed by the method name. The C++ caller then gets the
  // script's result, and an absent key reaches the script as nil, which tostring turns into "nil".
  Run(R"lua(hotfix.set("ServiceStatic", "__Hotfix0_GetValue", function(key) return "fixed " .. tostring(key) end))lua");
  EXPECT_EQ(ServiceStatic::GetValue("a"), "fixed a");
  EXPECT_EQ(ServiceStatic::GetValue(std::nullopt), "fixed nil");
}

TEST_F(ConfigBindingsTest, GameConfigLoaderOffersItsEntry) {
  EXPECT_EQ(Show("GameConfigLoader.Instance"), "nil");
  // Instance is nil for scripts until the component exists. The entry is filled by hand and Init
  // is not called, which is why Inited is false below although values can be read.
  auto* loader = world().CreateNode("GameConfigLoader").AddComponent<GameConfigLoader>();
  loader->dict = {{"key", "live"}, {"server_url", "http://127.0.0.1:1/"}};

  EXPECT_EQ(Show("{GameConfigLoader.Instance.Inited, GameConfigLoader.Instance:GetValue('server_url'), "
                 "GameConfigLoader.Instance:GetValue('missing')}"),
            R"({[1]=false,[2]="http://127.0.0.1:1/",[3]=""})");
  Run(R"lua(
    local loader = GameConfigLoader.Instance
    loader:SetValue("channel", "store")
    loader.configKey = "review"
  )lua");
  EXPECT_EQ(loader->GetValue("channel"), "store");
  EXPECT_EQ(loader->configKey, "review");
  // The channel added by the script stands beside the two values set from C++.
  EXPECT_EQ(Show("GameConfigLoader.Instance.dict"),
            R"({channel="store",key="live",server_url="http://127.0.0.1:1/"})");
  Run("GameConfigLoader.Instance:Dispose()");
  EXPECT_TRUE(loader->dict.empty());
}

}  // namespace
}  // namespace keel::test
