/*
 * Checks that string-returning helpers can be replaced through their named hot-fix slots, and that
 * the bundle folder roots follow the application's facts. For the slots, each row's replacement
 * goes into a filler, the slot is filled and the row's call must then return that value. The
 * fixture clears all slots around each test, so rows do not affect each other.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <span>
#include <string>

#include "ClientStatics.h"
#include "core/PathTool.h"
#include "core/TimeUtil.h"
#include "core/Util.h"
#include "resources/BundleMananger.h"
#include "script/HotfixRegistry.h"

namespace keel::test {
namespace {

// A script replacement as the bridge installs it: it sees the arguments as std::any and returns one.
class ConstantFiller : public script::HotfixFiller {
 public:
  explicit ConstantFiller(std::any result) : result_(std::move(result)) {}
  std::any Call(std::span<std::any>) override { return result_; }

 private:
  std::any result_;
};

// The call wraps its result in std::any. The unnamed namespace keeps this type apart from the
// different HookCase in FileLayerHotfixTest.cpp.
struct HookCase {
  const char* className;
  const char* slotName;
  std::any replacement;
  std::function<std::any()> call;
};

class HotfixHookTest : public ClientTest, public ::testing::WithParamInterface<HookCase> {};

// The bridge finds slots by these names; a misspelt registration would leave the scripts unable to fix
// the method.
TEST_P(HotfixHookTest, FilledSlotReplacesTheBody) {
  const HookCase& c = GetParam();
  script::HotfixSlotBase* slot = script::HotfixRegistry::Instance().Find(c.className, c.slotName);
  ASSERT_NE(slot, nullptr) << c.className << "." << c.slotName;
  ASSERT_TRUE(slot->Fill(std::make_shared<ConstantFiller>(c.replacement)));
  const std::any result = c.call();
  // Both sides are cast to std::string, so a row for a method with another return type would throw
  // here instead of comparing.
  EXPECT_EQ(std::any_cast<std::string>(result), std::any_cast<std::string>(c.replacement));
}

INSTANTIATE_TEST_SUITE_P(
    Slots, HotfixHookTest,
    ::testing::Values(HookCase{"BundleMananger", "__Hotfix0_get_InPath", std::string("/fixed/in/"),
                               [] { return std::any(BundleMananger::InPath()); }},
                      HookCase{"BundleMananger", "__Hotfix0_get_OutPath", std::string("/fixed/out/"),
                               [] { return std::any(BundleMananger::OutPath()); }},
                      HookCase{"Util", "__Hotfix0_GetLongNumerStr", std::string("many"),
                               [] { return std::any(Util::GetLongNumerStr(5000, 0)); }},
                      HookCase{"TimeUtil", "__Hotfix1_GetDownTime", std::string("soon"),
                               [] { return std::any(TimeUtil::GetDownTime(std::int64_t{60}, "{0}")); }},
                      HookCase{"PathTool", "__Hotfix0_ForamtPath", std::string("p"),
                               [] { return std::any(PathTool::ForamtPath("a\\b")); }}));

using BundleManangerTest = ClientTest;

TEST_F(BundleManangerTest, FolderRootsFollowTheApplicationOnEachRead) {
  world().App().Facts().packagePath = "/app/package";
  world().App().Facts().persistentDataPath = "/data/game";
  EXPECT_EQ(BundleMananger::InPath(), "/app/package/");
  EXPECT_EQ(BundleMananger::OutPath(), "/data/game/");

  // Only the persistent path changes, after OutPath() has already been read once; a root cached at
  // the first read would still give "/data/game/". The expected values also fix the trailing
  // slash, which the facts lack.
  world().App().Facts().persistentDataPath = "/sdcard/game";
  EXPECT_EQ(BundleMananger::OutPath(), "/sdcard/game/");
}

}  // namespace
}  // namespace keel::test
