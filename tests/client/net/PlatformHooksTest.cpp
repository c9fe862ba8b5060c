// The operations hook's disk check through Java, the crash-report facade, log files and the device text.

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "ClientStatics.h"
#include "SilentJavaClass.h"
#include "TempDir.h"
#include "client/config/GameConst.h"
#include "client/net/CrashReportUtils.h"
#include "client/net/GameSystemInfoGetter.h"
#include "client/net/LogTools.h"
#include "client/net/OpsBushManager.h"
#include "client/net/OpsBush_Android.h"
#include "client/net/bridge/headless/HeadlessJavaBridge.h"
#include "client/net/device/DeviceFacts.h"
#include "client/net/device/headless/HeadlessDeviceFacts.h"

namespace keel::test {
namespace {

using PlatformHooksTest = ClientTest;

TEST_F(PlatformHooksTest, DiskCheckCallsTheStaticJavaMethodWithTheMegabytes) {
  bridge::HeadlessJavaBridge java(world());
  bridge::JavaBridge::SetCurrent(&java);
  java.RegisterClass(OpsBush_Android::AndroidJavaClassName, std::make_shared<SilentJavaClass>());

  const std::shared_ptr<OpsBush> hook = OpsBushManager::Get();
  hook->OnBeforeSDKInitEvent();
  hook->CheckGameDiskFull(12.5);

  // Get hands out one shared hook, not a new one for each call.
  EXPECT_EQ(OpsBushManager::Get(), hook);
  const std::vector<bridge::JavaCall> calls = java.Calls();
  // A count of one also shows that OnBeforeSDKInitEvent made no Java call of its own.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].className, "com.keel.player.SDKUtility");
  EXPECT_EQ(calls[0].method, "CheckGameDiskFull");
  EXPECT_TRUE(calls[0].isStatic);
  // The bridge records arguments as text, so the double 12.5 is compared as a string.
  EXPECT_EQ(calls[0].arguments, std::vector<std::string>{"12.5"});
  bridge::JavaBridge::SetCurrent(nullptr);
}

// No bridge is set in this test, so the call ends in a logged error instead of a crash.
TEST_F(PlatformHooksTest, WithoutJavaTheDiskCheckIsLogged) {
  OpsBushManager::Get()->CheckGameDiskFull(1);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "JavaBridge: there is no Java on this platform"));
}

TEST_F(PlatformHooksTest, CrashReportFacadeDoesNothingOfItsOwn) {
  EXPECT_TRUE(CrashReportUtils::isCanUse());
  CrashReportUtils::initWithAppId();
  CrashReportUtils::SetCustomReportData({{"scene", "main"}});
  EXPECT_TRUE(CrashReportUtils::MyLogCallbackExtrasHandler().empty());
  // The data passed to SetCustomReportData is not kept: `reportData` is still empty afterwards.
  EXPECT_TRUE(CrashReportUtils::reportData.empty());
}

class LogToolsTest : public ClientTest {
 protected:
  // Log paths are built from persistentDataPath, so this sends the files into the temporary
  // folder. `folder` is a member and therefore already constructed when this body runs.
  LogToolsTest() { world().App().Facts().persistentDataPath = folder.Path().string(); }
  std::string Read(const std::string& name) {
    // Binary mode keeps the \r\n pairs as they are on platforms that translate line ends in text
    // mode.
    std::ifstream in(LogTools::GetFullPath(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  TempDir folder;
};

TEST_F(LogToolsTest, WritesAppendEachTextWithABlankLine) {
  EXPECT_EQ(LogTools::GetFullPath("battle"), folder.Path().string() + "/Log/battle.txt");
  EXPECT_TRUE(LogTools::WriteLog("battle", "first 一"));
  EXPECT_TRUE(LogTools::WriteLog("battle", "second"));
  // Each text is followed by two line ends, and the second write adds to the file instead of
  // replacing it.
  EXPECT_EQ(Read("battle"), "first 一\r\n\r\nsecond\r\n\r\n");
}

// `logName` is a std::string because one case holds a NUL byte, which a plain C string could not
// carry.
struct NameCase {
  const char* name;
  std::string logName;
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.name;
}

// LogToolsTest already derives from the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class LogNameTest : public LogToolsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(LogNameTest, NamesThatLeaveTheLogFolderAreRefused) {
  EXPECT_FALSE(LogTools::WriteLog(GetParam().logName, "text"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "LogTools: WriteLog:"));
  // The name is refused before anything touches the disk: not even the Log folder has been made.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Log"));
}

// The NUL case passes its length of 3. Built from the literal alone, the string would end at the
// NUL and be just "a".
INSTANTIATE_TEST_SUITE_P(Names, LogNameTest,
                         ::testing::Values(NameCase{"Empty", ""}, NameCase{"Absolute", "/etc/passwd"},
                                           NameCase{"Slash", "sub/name"}, NameCase{"Backslash", "sub\\name"},
                                           NameCase{"DotDot", ".."}, NameCase{"Control", "a\nb"},
                                           NameCase{"Nul", std::string("a\0b", 3)}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                           return std::string(info.param.name);
                         });

class GameSystemInfoTest : public ClientTest {
 protected:
  // The current device facts are static and outlive a test, so the headless defaults are put back
  // for the next one.
  ~GameSystemInfoTest() override { device::DeviceFacts::SetCurrent(device::HeadlessDeviceFacts()); }
};

TEST_F(GameSystemInfoTest, TextListsTheFixedFactsAndIsBuiltAnewEachTime) {
  // The model, name and identifier come from the app's facts; the other values in the text are
  // those of the headless device.
  world().App().Facts().deviceModel = "model-x";
  world().App().Facts().deviceName = "name-y";
  world().App().Facts().deviceUniqueIdentifier = "uid-z";
  const std::string expected =
      "设备与系统信息:\nASTC支持:True\n设备模型:model-x\n设备名称:name-y\n设备类型（PC电脑，掌上型）:"
      "Handheld\n"
      "系统内存大小MB:8192\n操作系统:Keel headless 1.0 / API-34\n设备唯一标识符:uid-z\n显卡ID:4096\n"
      "显卡名称:Keel Headless GPU\n显卡类型:Vulkan\n显卡供应商:Keel\n显卡供应唯一ID:20556\n"
      "显卡版本号:Vulkan 1.3.0 "
      "[headless]\n显存大小MB:2048\n显卡是否支持多线程渲染:True\n支持的渲染目标数量:8\n";

  EXPECT_EQ(GameConst::GameSystemInfo(), expected);
  // The second call has to give the same text again, not the list appended to that of the first.
  EXPECT_EQ(GameSystemInfoGetter::GetInfoString(), expected);
}

TEST_F(GameSystemInfoTest, AstcNeedsEveryBlockSize) {
  device::DeviceFacts facts = device::HeadlessDeviceFacts();
  // One missing block size out of the set is enough for ASTC to count as unsupported.
  facts.astcBlockSizes.erase(10);
  device::DeviceFacts::SetCurrent(facts);
  EXPECT_FALSE(GameSystemInfoGetter::IsSupportASTC());
  // `info` is static and GetMessage appends to it, so text from earlier calls is cleared first.
  // The message with one part then adds nothing, and the pair adds "a:b" and a line end.
  GameSystemInfoGetter::info.clear();
  GameSystemInfoGetter::GetMessage({"only one"});
  GameSystemInfoGetter::GetMessage({"a", "b"});
  EXPECT_EQ(GameSystemInfoGetter::info, "a:b\n");
}

}  // namespace
}  // namespace keel::test
