/*
 * Checks that methods can be replaced at run time through slots in the HotfixRegistry, and that
 * the folder roots of BundleMananger follow the application's paths. A hook case finds its slot by
 * class and slot name, fills it, then calls the method in the ordinary way and expects the
 * replacement back. This covers both the registration under that name and the method's own use of
 * its slot.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <span>
#include <string>

#include "ClientStatics.h"
#include "HotfixCases.h"
#include "client/core/PathTool.h"
#include "client/core/TimeUtil.h"
#include "client/core/Util.h"
#include "client/media/MovieUtil.h"
#include "client/resources/BundleMananger.h"
#include "client/resources/LoadUtil.h"
#include "client/resources/ResAssetRequest.h"
#include "script/HotfixRegistry.h"

namespace keel::test {
namespace {

// The bridge finds slots by these names; a misspelt registration would leave the scripts unable to fix
// the method.
TEST_P(HotfixHookTest, FilledSlotReplacesTheBody) {
  const HookCase& c = GetParam();
  script::HotfixSlotBase* slot = script::HotfixRegistry::Instance().Find(c.className, c.slotName);
  ASSERT_NE(slot, nullptr) << c.className << "." << c.slotName;
  ASSERT_TRUE(slot->Fill(std::make_shared<RecordingFiller>(c.replacement)));
  EXPECT_TRUE(c.callGivesReplacement(c.replacement)) << c.className << "." << c.slotName;
}

// The names are lookup keys, so spellings such as BundleMananger and ForamtPath have to match the
// registration. A replacement has the type given to Returns, which is what the method returns.
// GetDownTime is tested through slot number 1, and std::int64_t{60} fixes the argument type so
// that the call reaches the overload behind that slot.
INSTANTIATE_TEST_SUITE_P(
    Slots, HotfixHookTest,
    ::testing::Values(
        HookCase{"BundleMananger", "__Hotfix0_get_InPath", std::string("/fixed/in/"),
                 Returns<std::string>([] { return BundleMananger::InPath(); })},
        HookCase{"BundleMananger", "__Hotfix0_get_OutPath", std::string("/fixed/out/"),
                 Returns<std::string>([] { return BundleMananger::OutPath(); })},
        HookCase{"LoadUtil", "__Hotfix0_LoadSpriteAsync", std::shared_ptr<ResAssetRequest>(),
                 Returns<std::shared_ptr<ResAssetRequest>>([] {
                   return LoadUtil::LoadSpriteAsync("res/atlas", "icon", "", nullptr, nullptr, true);
                 })},
        HookCase{"ResAssetRequest", "__Hotfix0_IsAborted", true,
                 Returns<bool>([] { return ResAssetRequest::Create()->IsAborted(); })},
        HookCase{"Util", "__Hotfix0_GetLongNumerStr", std::string("many"),
                 Returns<std::string>([] { return Util::GetLongNumerStr(5000, 0); })},
        HookCase{"Util", "__Hotfix0_GetTraceback", std::string("fixed trace"),
                 Returns<std::string>([] { return Util::GetTraceback(); })},
        HookCase{"TimeUtil", "__Hotfix1_GetDownTime", std::string("soon"),
                 Returns<std::string>([] { return TimeUtil::GetDownTime(std::int64_t{60}, "{0}"); })},
        HookCase{"MovieUtil", "__Hotfix0_GetMovieFullPath", std::string("/fixed/movie.res"),
                 Returns<std::string>([] { return MovieUtil::Instance()->GetMovieFullPath("video/intro"); })},
        HookCase{"PathTool", "__Hotfix0_ForamtPath", std::string("p"),
                 Returns<std::string>([] { return PathTool::ForamtPath("a\\b"); })}),
    HookCaseName);

using BundleManangerTest = ClientTest;

TEST_F(BundleManangerTest, FolderRootsFollowTheApplicationOnEachRead) {
  world().App().Facts().packagePath = "/app/package";
  world().App().Facts().persistentDataPath = "/data/game";
  // The configured path has no slash at its end; the root adds one.
  EXPECT_EQ(BundleMananger::InPath(), "/app/package/");
  EXPECT_EQ(BundleMananger::OutPath(), "/data/game/");

  world().App().Facts().persistentDataPath = "/sdcard/game";
  // The path changed after the first read, so a root kept from that read would fail here.
  EXPECT_EQ(BundleMananger::OutPath(), "/sdcard/game/");
}

}  // namespace
}  // namespace keel::test
