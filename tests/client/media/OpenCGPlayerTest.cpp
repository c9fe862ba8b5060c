#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClientFiles.h"
#include "HotfixCases.h"
#include "MovieFiles.h"
#include "client/media/MovieFreeHandler.h"
#include "client/media/OpenCGPlayer.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/media/VideoController.h"
#include "engine/ui/Image.h"

namespace keel::test {
namespace {

// The scene of a cut-scene test: the free handler kept across scene loads, an inactive player template
// with a movie controller, the image that shows the movie, and a cut-scene player set up on an inactive
// node, which the test activates.
class CutSceneTest : public MovieFilesOf<ClientFilesTest> {
 protected:
  CutSceneTest() {
    freeHandler = world().CreateNode("MovieFreeHandler").AddComponent<MovieFreeHandler>();
    engine::Node& playerTemplate = world().CreateNode("CGTemplate");
    playerTemplate.SetActive(false);
    playerTemplate.AddComponent<engine::VideoController>();
    image = world().CreateNode("CGImage").AddComponent<engine::Image>();
    engine::Node& node = world().CreateNode("CG");
    node.SetActive(false);
    player = node.AddComponent<OpenCGPlayer>();
    player->TempVideoSceneNode = &playerTemplate;
    player->movieImage = image;
  }

  // The player node made for the current movie, or null.
  engine::Node* PlayerNode() const { return player->movmat ? &player->movmat->GetNode() : nullptr; }
  // The free handler's child of that name, or null. Player nodes are named by movie paths, which hold "/".
  engine::Node* HandlerChild(const std::string& name) const {
    const engine::Node& handler = freeHandler->GetNode();
    for (std::size_t i = 0; i < handler.ChildCount(); ++i) {
      if (handler.Child(i)->Name() == name) return handler.Child(i);
    }
    return nullptr;
  }
  int HandlerChildren() const { return static_cast<int>(freeHandler->GetNode().ChildCount()); }

  void Enable(bool on) { player->GetNode().SetActive(on); }

  MovieFreeHandler* freeHandler = nullptr;
  engine::Image* image = nullptr;
  OpenCGPlayer* player = nullptr;
};

// Until the end of frame at which the player first plays, the image stays hidden and the component not
// ready; from then on both hold.
TEST_F(CutSceneTest, ShowsTheImageAtTheFirstEndOfFrameAtWhichTheMoviePlays) {
  WriteDownloaded("video/cg1", "cut-scene bytes");
  player->cgPath = "video/cg1";
  Enable(true);
  int framesBeforePlaying = 0;
  for (int frame = 0; frame < 20 && !player->IsReadyPlay(); ++frame) {
    Step();
    EXPECT_EQ(player->IsReadyPlay(), player->BoolStatusPlaying()) << "frame " << frame;
    EXPECT_EQ(image->Enabled(), player->IsReadyPlay()) << "frame " << frame;
    if (!player->IsReadyPlay()) ++framesBeforePlaying;
  }
  ASSERT_TRUE(player->IsReadyPlay());
  EXPECT_GT(framesBeforePlaying, 1) << "the read and the player's start take frames";
  ASSERT_NE(PlayerNode(), nullptr);
  EXPECT_EQ(PlayerNode(), HandlerChild("video/cg1")) << "created under the free handler, named by the path";
  EXPECT_TRUE(PlayerNode()->ActiveInHierarchy());
  EXPECT_TRUE(player->BoolMovmat());
  EXPECT_FALSE(player->BoolIsError());
  EXPECT_EQ(ErrorCount(), 0u);

  // Stop keeps the player; Replay starts it again.
  player->Stop();
  Step();
  EXPECT_FALSE(player->BoolStatusPlaying());
  EXPECT_EQ(PlayerNode(), HandlerChild("video/cg1"));
  player->Replay();
  Step();
  EXPECT_TRUE(player->BoolStatusPlaying());
}

TEST_F(CutSceneTest, AnEmptyPathCreatesNoPlayerAndIsNoError) {
  Enable(true);
  Step(5);
  EXPECT_FALSE(player->BoolMovmat());
  EXPECT_FALSE(player->BoolIsError());
  EXPECT_EQ(HandlerChildren(), 0);
  EXPECT_TRUE(player->isnext);
}

TEST_F(CutSceneTest, AMissingMovieIsAnErrorTheScriptsSee) {
  BundleMananger::Instance().SetUseIn("res/video/lost", false);
  player->cgPath = "video/lost";
  Enable(true);
  ASSERT_TRUE(StepUntilFrames([&] { return player->BoolIsError(); }));
  EXPECT_EQ(player->ErrMsg, "LoadMovie Error,moviebytes is null:video/lost");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "MovieUtil 加载失败:" + DataPath("video/lost")));
  Step(3);
  EXPECT_FALSE(player->IsReadyPlay());
  EXPECT_FALSE(image->Enabled());
}

TEST_F(CutSceneTest, DisablingHandsThePlayerOverAndForgetsThePath) {
  WriteDownloaded("video/cg1", "cut-scene bytes");
  player->cgPath = "video/cg1";
  Enable(true);
  ASSERT_TRUE(StepUntilFrames([&] { return player->IsReadyPlay(); }));
  engine::Node* handedOver = PlayerNode();

  Enable(false);
  EXPECT_EQ(handedOver->Name(), "video/cg1_toFree");
  EXPECT_FALSE(player->BoolMovmat());
  EXPECT_EQ(player->cgPath, "");
  EXPECT_FALSE(player->IsReadyPlay());
  EXPECT_EQ(MovieUtil::Instance()->GetCache("video/cg1"), nullptr) << "a replay reads the file again";
  ASSERT_TRUE(StepUntilFrames([&] { return HandlerChildren() == 0; })) << "destroyed once it stopped";

  // Enabled again without a new path: nothing plays, and the old error text is gone.
  player->ErrMsg = "stale";
  Enable(true);
  Step(5);
  EXPECT_FALSE(player->BoolMovmat());
  EXPECT_EQ(player->ErrMsg, "");
  EXPECT_EQ(HandlerChildren(), 0);

  // With a path set again it restarts.
  Enable(false);
  player->cgPath = "video/cg1";
  Enable(true);
  ASSERT_TRUE(StepUntilFrames([&] { return player->IsReadyPlay(); }));
  EXPECT_EQ(HandlerChildren(), 1);
}

// A second Play while the first movie still loads: the first player goes to the free handler once, the
// file is read again for the new player, and only the new load starts it.
TEST_F(CutSceneTest, ASecondPlayDuringTheLoadReplacesThePlayerOnce) {
  WriteDownloaded("video/cg1", "cut-scene bytes");
  player->cgPath = "video/cg1";
  Enable(true);
  Step();  // started; the first read is running
  ASSERT_NE(MovieUtil::Instance()->GetCache("video/cg1"), nullptr);
  ASSERT_FALSE(MovieUtil::Instance()->GetCache("video/cg1")->isLoaded);
  engine::Node* first = PlayerNode();

  player->Play();
  EXPECT_EQ(first->Name(), "video/cg1_toFree");
  EXPECT_EQ(MovieUtil::Instance()->GetCache("video/cg1"), nullptr);
  engine::Node* second = PlayerNode();
  ASSERT_NE(second, first);
  EXPECT_EQ(second->Name(), "video/cg1");
  ASSERT_TRUE(StepUntilFrames([&] { return player->IsReadyPlay(); }));
  EXPECT_EQ(PlayerNode(), second);
  EXPECT_EQ(player->movmat->Player().FramesShown(), 1) << "given its data and started once";
  EXPECT_EQ(HandlerChildren(), 1) << "the first player is gone";
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(CutSceneTest, APlayerErrorShowsAsAnError) {
  WriteDownloaded("video/cg1", "cut-scene bytes");
  player->cgPath = "video/cg1";
  Enable(true);
  ASSERT_TRUE(StepUntilFrames([&] { return player->IsReadyPlay(); }));
  EXPECT_FALSE(player->BoolIsError());
  player->movmat->Player().SetData(nullptr, 0, engine::VideoDataMode::New);
  Step();
  EXPECT_TRUE(player->BoolIsError());
  EXPECT_EQ(player->ErrMsg, "");
}

TEST_F(CutSceneTest, WithoutAFreeHandlerOrTemplateNothingPlaysAndTheReasonIsAnError) {
  WriteDownloaded("video/cg1", "cut-scene bytes");
  struct Case {
    const char* name;
    std::function<void()> breakScene;
    const char* logged;
  };
  // In this order: the handler's check comes first.
  const std::vector<Case> cases = {
      {"no template", [this] { player->TempVideoSceneNode = nullptr; },
       "OpenCGPlayer: Play: there is no player template (TempVideoSceneNode) to play video/cg1"},
      {"no free handler", [this] { world().DestroyImmediate(freeHandler->GetNode()); },
       "OpenCGPlayer: Play: there is no MovieFreeHandler to create the player of video/cg1 under"},
  };
  for (const Case& c : cases) {
    c.breakScene();
    player->cgPath = "video/cg1";
    Enable(true);
    Step(3);
    EXPECT_TRUE(player->BoolIsError()) << c.name;
    EXPECT_FALSE(player->BoolMovmat()) << c.name;
    EXPECT_TRUE(Logged(base::LogLevel::Error, c.logged)) << c.name;
    Enable(false);
  }
}

// The scripts poll these; a fix of one must stand in for the body.
INSTANTIATE_TEST_SUITE_P(
    OpenCGPlayerSlots, HotfixHookTest,
    ::testing::Values(HookCase{
        "OpenCGPlayer", "__Hotfix0_BoolIsError", true, Returns<bool>([] {
          return engine::World::Current().CreateNode("CG").AddComponent<OpenCGPlayer>()->BoolIsError();
        })}),
    HookCaseName);

}  // namespace
}  // namespace keel::test
