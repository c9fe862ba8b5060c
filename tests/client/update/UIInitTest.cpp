/*
 * Runs the first-start screen that copies packaged files into the data folder, from the frame that
 * starts it to the loading of the next scene. A map from final path to stored name says what is
 * packed; worker threads decipher and write the files, and the screen picks up their result in a
 * later frame. The tests therefore step a frame, join the pass and step again. Success marks the
 * version lists, records that unpacking is finished and goes on; failure stops at an alert that
 * offers a retry or quitting.
 */
#include "client/update/UIInit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BootRecorder.h"
#include "ClientTestSupport.h"
#include "FirstRunFixture.h"
#include "client/config/GameConst.h"
#include "client/lang/LanguageText.h"
#include "client/update/unpack/UnpackPass.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/crypto/Base64.h"
#include "platform/prefs/PreferenceStore.h"

namespace keel::test {
namespace {

// The first scene's parts the screen needs: the start-up alert and the screen.
class UIInitTest : public FirstRunTest {
 protected:
  // Packaged files and switches are set before this call, because the next frame stepped already
  // acts on them.
  void AddScreen() { screen = AddFirstRunScreen<UIInit>("UIInit"); }

  // A packaged file: stored under another name, with the content in the given file layer.
  void Pack(const std::string& key, const std::string& stored, const std::string& content,
            const std::string& layer = "plain") {
    // A layer name other than "xxtea" or "base64" leaves the content as it is.
    std::string bytes = content;
    if (layer == "xxtea") bytes = WithXXTEALayer(content);
    // The sign in front tells the reader that the rest is Base64 text; the XXTEA helper returns
    // its bytes ready to store.
    if (layer == "base64")
      bytes = FileUtils::FILE_ENCRYPT_SIGN_EXTERNAL + platform::Base64::Encode(base::ToBytes(content));
    package.Write(stored, bytes);
    FileUtils::_fileMap[key] = stored;
  }

  // The workers are real threads: the frame that starts the pass, then the workers to their end, then
  // the frame that sees it.
  void RunPass() {
    Step(1);
    // A failed assertion returns from this helper before the null pass is used, but the calling
    // test continues.
    ASSERT_NE(screen->CurrentPass(), nullptr);
    screen->CurrentPass()->Join();
    Step(1);
  }

  UIInit* screen = nullptr;
};

// The first frame hides the screen and the second loads the scene. The packed file must stay
// untouched, the finished mark unset and the configuration unread, since nothing was unpacked.
TEST_F(UIInitTest, WithoutTheCompressedSwitchTheNextSceneLoadsAtOnce) {
  GameConst::isCompressed = false;
  Pack("res/a.res", "s1", "never unpacked");
  AddScreen();
  Step(1);
  EXPECT_FALSE(screen->UIRoot->ActiveSelf());
  Step(1);
  EXPECT_TRUE(Loaded("update"));
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "res/a.res"));
  EXPECT_FALSE(platform::PreferenceStore::Current()->HasKey("_GAME_FINISH_COMPRESSED"));
  EXPECT_EQ(rereads, 0);
}

// Eight files are packed and six are unpacked: versionsilent.res is left out by name and
// config2.json by its ending. The three lists use the three kinds of line end, and each comes out
// with line feeds and none after the last line.
TEST_F(UIInitTest, UnpacksEveryLayerDecipheredMarksTheListsAndGoesOn) {
  Pack("res/plain.res", "p1", "plain bytes");
  Pack("res/ui/cipher.res", "p2", "xxtea bytes", "xxtea");
  Pack("res/text.res", "p3", "base64 bytes", "base64");
  Pack("res/versionsilent.res", "p4", "never unpacked");
  Pack("config2.json", "p5", "not a .res file");
  Pack("res/version.res", "p6", "version;12\r\nres/plain;ab;1;m1\r\nres/other;ab;1;m2\r\nres/text;ab;1\r\n");
  Pack("res/versionsilentbase.res", "p7", "version;12\nres/ui/cipher;ab;1;m3\n");
  Pack("res/versionsilentbase_nobattle.res", "p8", "version;12\rres/ui/cipher;ab;1;m3\r");

  // The recorder has to exist before the screen starts, or it would miss the stage event.
  BootRecorder stages;
  AddScreen();
  Step(1);
  EXPECT_TRUE(screen->UIRoot->ActiveSelf());
  EXPECT_EQ(screen->tipsText->GetText(), LanguageText::Get("t1"));
  // RunPass() is not used here because the visible root and the tip are checked between the two
  // frames.
  screen->CurrentPass()->Join();
  Step(1);
  ASSERT_TRUE(Unpacked());
  EXPECT_EQ(stages.events, std::vector<std::string>{"stage first-run unpacking"});
  ASSERT_FALSE(stages.progress.empty());
  // Six files, as the worker wrote them deciphered (the three lists after their marking is not counted).
  const BootProgress& last = stages.progress.back();
  EXPECT_EQ(last.filesDone, 6);
  EXPECT_EQ(last.filesTotal, 6);
  // The three contents have 11 + 11 + 12 = 34 bytes and the lists 65, 33 and 33, so 165 in all.
  // These are deciphered sizes, smaller than what the package stores for the encoded files.
  EXPECT_EQ(last.bytesDone, std::string("plain bytesxxtea bytesbase64 bytes").size() + 65 + 33 + 33);
  EXPECT_EQ(screen->progressBar->FillAmount(), 1.0f);
  EXPECT_EQ(rereads, 1);
  // Marking and the finished flag come before the scene change, which takes further frames.
  ASSERT_TRUE(StepUntil([&] { return Loaded("update"); }, 5));

  EXPECT_EQ(ReadTextFile(data.Path() / "res/plain.res"), "plain bytes");
  EXPECT_EQ(ReadTextFile(data.Path() / "res/ui/cipher.res"), "xxtea bytes");
  EXPECT_EQ(ReadTextFile(data.Path() / "res/text.res"), "base64 bytes");
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "res/versionsilent.res"));
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "config2.json"));
  // Only lines with more than three fields whose file is in the map; the header never.
  EXPECT_EQ(ReadTextFile(data.Path() / "res/version.res"),
            "version;12\nres/plain;ab;1;m1;1\nres/other;ab;1;m2\nres/text;ab;1");
  // The list names files without their ending, so "res/ui/cipher" is matched with the map's
  // "res/ui/cipher.res" and gets the extra field.
  EXPECT_EQ(ReadTextFile(data.Path() / "res/versionsilentbase.res"), "version;12\nres/ui/cipher;ab;1;m3;1");
  EXPECT_EQ(ReadTextFile(data.Path() / "res/versionsilentbase_nobattle.res"),
            "version;12\nres/ui/cipher;ab;1;m3;1");
}

// The map holds neither main list, and each absence gives a warning without failing the pass. The
// "nobattle" list is optional, so its absence is not logged.
TEST_F(UIInitTest, AMissingListIsSkippedWithALogLine) {
  Pack("res/a.res", "s1", "a");
  AddScreen();
  RunPass();
  Step(1);
  EXPECT_TRUE(Loaded("update"));
  EXPECT_TRUE(Logged(base::LogLevel::Warning, "RewriteVersionRes: res/version.res is not marked"));
  EXPECT_TRUE(Logged(base::LogLevel::Warning, "RewriteVersionRes: res/versionsilentbase.res is not marked"));
  EXPECT_FALSE(Logged(base::LogLevel::Warning, "nobattle"));
  EXPECT_TRUE(Unpacked());
}

TEST_F(UIInitTest, AFailingSourceShowsTheAlertAndConfirmUnpacksEverythingAgain) {
  for (int i = 0; i < 17; ++i) Pack("res/f" + std::to_string(i) + ".res", "s" + std::to_string(i), "one");
  // The map names a stored file that the package does not hold, so one of the 18 sources cannot be
  // read.
  FileUtils::_fileMap["res/broken.res"] = "absent";
  AddScreen();
  RunPass();
  ASSERT_TRUE(alert.Shown());
  EXPECT_EQ(alert.Message(), LanguageText::Get("t5"));
  EXPECT_TRUE(alert.TwoButtons());  // two buttons
  EXPECT_FALSE(Unpacked());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "解压错误："));
  // The bar may stop anywhere, depending on how far the workers got, so it is only compared with
  // itself three frames later.
  const float stoppedAt = screen->progressBar->FillAmount();
  Step(3);
  EXPECT_EQ(screen->progressBar->FillAmount(), stoppedAt);
  EXPECT_FALSE(Loaded("update"));

  // The player puts the file back and retries: every file is written again.
  for (int i = 0; i < 17; ++i) Pack("res/f" + std::to_string(i) + ".res", "s" + std::to_string(i), "two");
  package.Write("absent", "now here");
  alert.confirm->Click();
  EXPECT_FALSE(alert.Shown());
  // No frame lies between the click and this join, so the click itself must have put the new pass
  // in place.
  screen->CurrentPass()->Join();
  Step(2);
  EXPECT_TRUE(Loaded("update"));
  EXPECT_EQ(ReadTextFile(data.Path() / "res/f16.res"), "two");
  EXPECT_EQ(ReadTextFile(data.Path() / "res/broken.res"), "now here");
  EXPECT_TRUE(Unpacked());
}

// Quitting leaves the unpacking unfinished in the stored state.
TEST_F(UIInitTest, CancelOnTheErrorAlertQuits) {
  FileUtils::_fileMap["res/broken.res"] = "absent";
  AddScreen();
  RunPass();
  ASSERT_TRUE(alert.Shown());
  alert.cancel->Click();
  EXPECT_TRUE(world().App().QuitRequested());
  EXPECT_FALSE(Unpacked());
}

// With both flags set, the scene after the skipped unpacking is x_launch instead of update.
TEST_F(UIInitTest, ReviewModeOnTheReviewSetLoadsBuildIndexTwo) {
  GameConst::isCompressed = false;
  GameConst::IsAudit = true;
  GameConst::useXresInConfig = true;
  AddScreen();
  Step(2);
  EXPECT_TRUE(Loaded("x_launch"));
  EXPECT_FALSE(Loaded("update"));
}

}  // namespace
}  // namespace keel::test
