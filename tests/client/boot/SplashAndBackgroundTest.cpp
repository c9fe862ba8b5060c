/*
 * Tests two separate parts of the start: the splash screen and the loader of the background image.
 * The splash cases set the logo and flash switches, activate the node and step fixed numbers of
 * frames to see what shows, when the showing ends and when the hide animation switches the node
 * off. The loader tests write PNG files to the package or the data folder, preload them and
 * compare the held bytes, then turn those bytes into a texture on a RawImage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ClientFiles.h"
#include "client/boot/RawBgLoader.h"
#include "client/boot/UISplash.h"
#include "client/config/GameConst.h"
#include "client/net/OpsBush.h"
#include "client/net/OpsBushManager.h"
#include "engine/Node.h"
#include "engine/assets/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "platform/image/Image.h"
#include "platform/image/PngCodec.h"

namespace keel::test {
namespace {

// Keeps the two logo hooks in the order they are called, so a swapped, missing or repeated call
// shows in one comparison.
class RecordingOps : public OpsBush {
 public:
  void OnBeforeSpashLogoEvent() override { calls.push_back("before"); }
  void OnAfterSpashLogoEvent() override { calls.push_back("after"); }
  std::vector<std::string> calls;
};

struct SplashCase {
  std::string name;
  bool isShowLogo;
  bool isShowFlash;
  bool activeAfterStart;  // the splash node once its first frame ran
  bool showingAtHalfSecond;
  int framesToHideAfterHideAnim;  // -1: PlayHideAnim does nothing (the node is already off)
};

void PrintTo(const SplashCase& c, std::ostream* os) {
  *os << c.name;
}

class UISplashTest : public ClientTest, public testing::WithParamInterface<SplashCase> {
 protected:
  UISplashTest() {
    ops = std::make_shared<RecordingOps>();
    // Whoever asks the manager for its OpsBush gets this recorder, which is how the splash's hooks
    // end up in ops->calls.
    OpsBushManager::Hotfix0_Get.Fill([this] { return std::shared_ptr<OpsBush>(ops); });
    engine::Node& node = world().CreateRectNode("UISplash");
    // Off while the component and its fields are set up. The splash wakes only when the test
    // activates the node, and by then the GameConst switches hold the case's values.
    node.SetActive(false);
    splash = node.AddComponent<UISplash>();
    logo = world().CreateRectNode("logo", &node).AddComponent<engine::CanvasGroup>();
    flashImage = world().CreateRectNode("flash", &node).AddComponent<engine::Image>();
    splash->logo = logo;
    splash->flash = flashImage;
  }

  std::shared_ptr<RecordingOps> ops;
  UISplash* splash = nullptr;
  engine::CanvasGroup* logo = nullptr;
  engine::Image* flashImage = nullptr;
};

TEST_P(UISplashTest, TheSwitchesDecideWhatShowsAndWhenItHides) {
  const SplashCase& c = GetParam();
  GameConst::isShowLogo = c.isShowLogo;
  GameConst::isShowFlash = c.isShowFlash;
  splash->GetNode().SetActive(true);  // the boot switches the splash on
  Step(1);
  EXPECT_EQ(splash->GetNode().ActiveSelf(), c.activeAfterStart);
  // The flash image is off after the first frame in all four cases, even where its switch is on.
  EXPECT_FALSE(flashImage->GetNode().ActiveSelf());
  EXPECT_EQ(logo->GetNode().ActiveSelf(), c.isShowLogo);
  // Together with the first step this makes 25 frames of 0.02 s.
  Step(24);  // 0.5 s
  EXPECT_EQ(splash->isShowing, c.showingAtHalfSecond);
  if (c.isShowLogo) {
    EXPECT_FLOAT_EQ(logo->Alpha(), 1.0f);
  }
  // 25 + 26 = 51 frames, or 1.02 s, just beyond the one-second mark.
  Step(26);  // past 1 s
  EXPECT_FALSE(splash->isShowing);

  splash->PlayHideAnim();
  // Here the node already went off in its first frame, yet both hooks must have been called once,
  // in order.
  if (c.framesToHideAfterHideAnim < 0) {
    EXPECT_EQ(ops->calls, (std::vector<std::string>{"before", "after"}));
    return;
  }
  // With 16, fifteen steps must leave the node on and the sixteenth must switch it off. With 0 the
  // steps are skipped, because the call itself has to hide the node.
  if (c.framesToHideAfterHideAnim > 0) {
    Step(c.framesToHideAfterHideAnim - 1);
    EXPECT_TRUE(splash->GetNode().ActiveSelf());
    Step(1);
  }
  EXPECT_FALSE(splash->GetNode().ActiveSelf());
  EXPECT_EQ(ops->calls, (std::vector<std::string>{"before", "after"}));
}

// 0.3 s of fade at 0.02 s per frame: the splash goes in the 16th frame after the hide began.
INSTANTIATE_TEST_SUITE_P(Switches, UISplashTest,
                         testing::Values(SplashCase{"Neither", false, false, false, false, -1},
                                         SplashCase{"FlashOnly", false, true, true, false, 0},
                                         SplashCase{"LogoOnly", true, false, true, true, 16},
                                         SplashCase{"Both", true, true, true, true, 16}),
                         PrintedCaseName());

class RawBgLoaderTest : public ClientFilesTest {
 protected:
  RawBgLoaderTest() {
    engine::Node& node = world().CreateNode("RawBgLoader");
    loader = node.AddComponent<RawBgLoader>();
  }

  // A w x h PNG whose top-left pixel is red and the rest blue.
  static std::string Png(int w, int h) {
    platform::Image image = *platform::NewImage(w, h);
    // Each pixel takes four bytes, of which offsets 0, 2 and 3 are written here as red, blue and
    // alpha. Index 0 is the top-left pixel because the rows run from the top down.
    for (int i = 0; i < w * h; ++i) {
      const bool topLeft = i == 0;
      image.pixels[i * 4 + 0] = topLeft ? 255 : 0;
      image.pixels[i * 4 + 2] = topLeft ? 0 : 255;
      image.pixels[i * 4 + 3] = 255;
    }
    const base::Bytes png = *platform::EncodePng(image);
    return std::string(png.begin(), png.end());
  }

  // True once the callback has run and the loader also says it is done; false if the frames run
  // out first. A load that fails must still do both.
  bool Preload() {
    bool called = false;
    loader->PreloadBg("res/Bg.res", [&] { called = true; });
    return StepUntilFrames([&] { return called && loader->IsPreloadDone(); });
  }

  RawBgLoader* loader = nullptr;
};

TEST_F(RawBgLoaderTest, TheDataFolderCopyWinsOverThePackagedOne) {
  // Maps the resource path to the name under which the package stores it. The packaged copy is
  // written with the XXTEA layer and must come back as the bare PNG, while the data folder copy
  // further down is written without one.
  FileUtils::_fileMap["res/Bg.res"] = "bg_stored";
  package.Write("bg_stored", WithXXTEALayer(Png(2, 2)));
  ASSERT_TRUE(Preload());
  ASSERT_TRUE(loader->ImageBytes());
  EXPECT_EQ(std::string(loader->ImageBytes()->begin(), loader->ImageBytes()->end()), Png(2, 2));

  // A different size under the same path, so the bytes tell which copy was read.
  data.Write("res/Bg.res", Png(4, 3));
  ASSERT_TRUE(Preload());
  EXPECT_EQ(std::string(loader->ImageBytes()->begin(), loader->ImageBytes()->end()), Png(4, 3));
  EXPECT_TRUE(loader->GetNode().IsKeptAcrossSceneLoads());
}

TEST_F(RawBgLoaderTest, AnUnreadableImageKeepsWhatWasHeldAndStillFinishes) {
  data.Write("res/Bg.res", Png(2, 2));
  ASSERT_TRUE(Preload());
  // This test writes no packaged copy, so removing the file leaves the second preload nothing to
  // read.
  std::filesystem::remove(data.Path() / "res/Bg.res");
  ASSERT_TRUE(Preload());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "res/Bg.res"));
  ASSERT_TRUE(loader->ImageBytes());
  EXPECT_EQ(std::string(loader->ImageBytes()->begin(), loader->ImageBytes()->end()), Png(2, 2));
}

TEST_F(RawBgLoaderTest, InstantiatingShowsTheImageAtItsSizeAndFreesTheTextureMadeBefore) {
  auto* raw = world().CreateRectNode("bg").AddComponent<engine::RawImage>();
  loader->InstantiateRawBgTo(raw);  // nothing held yet
  EXPECT_FALSE(raw->GetTexture());

  // Unequal sides, so that swapping width and height would fail the checks on the texture and the
  // node's size.
  data.Write("res/Bg.res", Png(4, 3));
  ASSERT_TRUE(Preload());
  loader->InstantiateRawBgTo(raw);
  // Kept as a Ref so the first texture can still be asked about its destruction after the second
  // call has replaced it.
  const engine::Ref<engine::Texture> first = raw->GetTexture();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Width(), 4);
  EXPECT_EQ(first->Height(), 3);
  EXPECT_EQ(first->GetPixel(0, 2).r, 255);  // the top-left pixel: rows are kept bottom first
  EXPECT_EQ(raw->GetNode().GetRect()->SizeDelta(), (engine::Vector2{4, 3}));

  // Works from the bytes already held, without another preload: the image gets a new texture and
  // the earlier one is destroyed.
  loader->InstantiateRawBgTo(raw);
  EXPECT_TRUE(first.WasDestroyed());
  ASSERT_TRUE(raw->GetTexture());
  EXPECT_NE(raw->GetTexture().Get(), first.Get());
}

}  // namespace
}  // namespace keel::test
