/*
 * Runs the first-start screen that extracts one archive, game.zip, into the data folder. Unlike
 * the threaded form it works within the frames, one entry at a time, so each test counts frames
 * exactly. Reaching the end of the archive stores the finished mark and rereads the configuration,
 * and the next scene follows a frame later. A missing archive or a refused entry stops at the
 * alert, where confirming starts again.
 */
#include "client/update/UIInitWithZip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClientTestSupport.h"
#include "FirstRunFixture.h"
#include "client/lang/LanguageText.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ArchiveFixture.h"

namespace keel::test {
namespace {

using platform::testing::FixtureEntry;
using platform::testing::FixtureFormat;

class UIInitWithZipTest : public FirstRunTest {
 protected:
  void AddScreen() { screen = AddFirstRunScreen<UIInitWithZip>("UIInitWithZip"); }
  // A second call replaces the archive, which is how a test repairs it before a retry.
  void Ship(const std::vector<FixtureEntry>& entries) {
    const base::Bytes zip = platform::testing::WriteArchive(FixtureFormat::Zip, entries);
    package.Write("game.zip", std::string(zip.begin(), zip.end()));
  }
  // An unset mark and a stored 0 both read as 0.
  int Preference() { return platform::PreferenceStore::Current()->GetInt("_GAME_FINISH_COMPRESSED", 0); }

  UIInitWithZip* screen = nullptr;
};

TEST_F(UIInitWithZipTest, ExtractsOneEntryPerFrameThenGoesOnLikeTheFileNameForm) {
  Ship({{"res/", "", FixtureEntry::Type::Directory}, {"res/a.res", "alpha"}, {"res/b.res", "beta"}});
  AddScreen();
  Step(1);  // start, and the first tick: the folder
  EXPECT_TRUE(screen->UIRoot->ActiveSelf());
  EXPECT_EQ(screen->tipsText->GetText(), LanguageText::Get("t1"));
  EXPECT_EQ(screen->hasCompressedNum, 0);
  Step(1);
  EXPECT_EQ(screen->hasCompressedNum, 1);
  // One file is done out of three entries: the folder counts in the total but not in
  // hasCompressedNum.
  EXPECT_FLOAT_EQ(screen->progressBar->FillAmount(), 1.0f / 3.0f);
  EXPECT_EQ(Preference(), 0);
  Step(2);  // the second file, then the end of the archive
  EXPECT_EQ(Preference(), 1);
  EXPECT_EQ(rereads, 1);
  Step(1);
  EXPECT_TRUE(Loaded("update"));
  EXPECT_EQ(ReadTextFile(data.Path() / "res/a.res"), "alpha");
  EXPECT_EQ(ReadTextFile(data.Path() / "res/b.res"), "beta");
}

// The second entry's path would land beside the data folder. It is refused and the run ends there,
// so further frames neither store the mark nor load the scene.
TEST_F(UIInitWithZipTest, ARefusedEntryShowsTheAlertAndConfirmExtractsAgain) {
  Ship({{"res/a.res", "alpha"}, {"../outside.res", "escape"}});
  AddScreen();
  Step(4);
  ASSERT_TRUE(alert.Shown());
  EXPECT_EQ(alert.Message(), LanguageText::Get("t5"));
  EXPECT_TRUE(alert.TwoButtons());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "uncompressEvent FileFailure:"));
  EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "outside.res"));
  Step(3);
  EXPECT_EQ(Preference(), 0);
  EXPECT_FALSE(Loaded("update"));

  // The changed text shows that confirming opens the archive anew and overwrites the file
  // extracted before.
  Ship({{"res/a.res", "alpha 2"}});
  alert.confirm->Click();
  Step(3);
  EXPECT_EQ(Preference(), 1);
  EXPECT_EQ(ReadTextFile(data.Path() / "res/a.res"), "alpha 2");
}

// No archive is shipped, so the first frame already fails to open it.
TEST_F(UIInitWithZipTest, AMissingArchiveShowsTheAlert) {
  AddScreen();
  Step(1);
  EXPECT_TRUE(alert.Shown());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "game.zip"));
}

// No archive exists in either round, so an attempt to extract would not get past the alert. The
// root is hidden when the switch is off, but stays visible when the stored mark ends the work.
TEST_F(UIInitWithZipTest, ADoneExtractionOrNoArchiveBuildGoesStraightOn) {
  for (const bool compressed : {false, true}) {
    GameConst::isCompressed = compressed;
    if (compressed) platform::PreferenceStore::Current()->SetInt("_GAME_FINISH_COMPRESSED", 1);
    AddScreen();
    Step(1);
    EXPECT_EQ(screen->UIRoot->ActiveSelf(), compressed);
    Step(1);
    EXPECT_TRUE(Loaded("update")) << compressed;
    EXPECT_EQ(rereads, 0);
  }
}

}  // namespace
}  // namespace keel::test
