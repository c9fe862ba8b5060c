/*
 * Drives the two background scrollers, BatBg and LoopBg, frame by frame and compares layer
 * positions with numbers worked out by hand. The fixture builds each scroller on an inactive node
 * and activates it once its layer is in the list, so the wake sees complete data; a test then
 * starts a run or leaves the layers drifting, steps the world and reads x. A frame lasts 0.02 s,
 * and a running layer moves by frame time times scroller speed times layer speed. The last tests
 * take layers from scene data, leave out a target and replace layers from Lua.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ClientLuaTest.h"
#include "ClientStatics.h"
#include "client/ClientRegistration.h"
#include "client/battle/BatBg.h"
#include "client/battle/LoopBg.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/SceneFile.h"
#include "engine/Template.h"
#include "engine/World.h"

namespace keel::test {
namespace {

// Scrollers with one layer each, built inactive so that their layers are in place when they wake.
class ScrollingBackgroundTest : public ClientTest {
 protected:
  // y and z are given values other than zero, so a scroller that overwrote them while moving x
  // would be noticed.
  engine::RectTransform& Layer(engine::Node& parent, float width, float x) {
    engine::Node& node = world().CreateRectNode("layer", &parent);
    auto& rect = static_cast<engine::RectTransform&>(node.GetTransform());
    rect.SetSizeDelta({width, 100});
    rect.SetLocalPosition({x, 7, 3});
    return rect;
  }

  // A battle background whose layer is `width` wide and stands at x.
  BatBg& MakeBatBg(float width, float x, float layerSpeed = 10, bool isWin = true) {
    engine::Node& node = world().CreateRectNode("BatBg");
    node.SetActive(false);
    auto* bg = node.AddComponent<BatBg>();
    BatBg::BatBgCom layer;
    layer.target = &Layer(node, width, x);
    layer.speed = layerSpeed;
    layer.is_win = isWin;
    layer.end_left = layer.end_right = 5;  // the wake puts the band in place of these
    bg->list.push_back(layer);
    node.SetActive(true);
    return *bg;
  }

  // A background of another screen whose layer wraps within [-band, band].
  LoopBg& MakeLoopBg(float band, float x, float layerSpeed = 10, bool isWin = true) {
    engine::Node& node = world().CreateRectNode("LoopBg");
    node.SetActive(false);
    auto* bg = node.AddComponent<LoopBg>();
    LoopBg::BatBgCom layer;
    // The width plays no part here: a LoopBg takes its bounds from the layer's fields, while a
    // BatBg works them out from the width.
    layer.target = &Layer(node, 100, x);
    layer.speed = layerSpeed;
    layer.is_win = isWin;
    // Only the begin bounds are set; the wake copies them to end_left and end_right.
    layer.begin_left = -band;
    layer.begin_right = band;
    bg->list.push_back(layer);
    node.SetActive(true);
    return *bg;
  }

  static float X(const engine::RectTransform& layer) { return layer.LocalPosition().x; }
};

TEST_F(ScrollingBackgroundTest, ABattleLayerWrapsBeyondHalfItsWidthPlusTheMargin) {
  BatBg& bg = MakeBatBg(1000, 1335);
  const BatBg::BatBgCom& layer = bg.list[0];
  // Half the width of 1000 is 500, and the margin of 840 brings the bound to 1340 on either side.
  EXPECT_EQ(layer.end_left, -1340);
  EXPECT_EQ(layer.begin_left, -1340);
  EXPECT_EQ(layer.end_right, 1340);
  EXPECT_EQ(layer.begin_right, 1340);

  bg.speed = 50;  // 10 units in a frame of 0.02 s
  bg.Run(false);
  // 1335 + 10 = 1345 is 5 past the right bound. The layer comes back 5 inside the left one, 1345 -
  // 2 * 1340 = -1335, so the overshoot is kept and not lost at the wrap.
  Step();
  EXPECT_FLOAT_EQ(X(*layer.target), -1335);
  EXPECT_EQ(layer.target->LocalPosition().y, 7);
  EXPECT_EQ(layer.target->LocalPosition().z, 3);

  bg.Run(true);
  Step();
  EXPECT_FLOAT_EQ(X(*layer.target), 1335) << "past the left end it comes back at the right";
}

struct MoveCase {
  const char* name;
  bool loop;  // LoopBg, else BatBg
  int run;    // 0 none, -1 left, 1 right (one second long)
  float layerSpeed;
  // Decides what happens without a run: a layer with true drifts to the left, one with false
  // stands still. A run moves both kinds.
  bool isWin;
  // Ten frames are 0.2 s. At scroller speed 10 and layer speed 10 a run covers 10 * 10 * 0.2 = 20;
  // the drift is a tenth of that to the left, -2.
  float moved;  // after 10 frames of 0.02 s
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// MoveCase; without it a failure would print the raw bytes of the case.
void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.name;
}

class ScrollingMoveTest : public ScrollingBackgroundTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ScrollingMoveTest, LayersMoveByFrameTimeTimesBothSpeeds) {
  const MoveCase& c = GetParam();
  engine::RectTransform* target = nullptr;
  if (c.loop) {
    // The bounds lie far beyond the 20 units a case can cover (10000 here, 10000 / 2 + 840 = 5840
    // for the battle layer), so no wrap disturbs the distance.
    LoopBg& bg = MakeLoopBg(10000, 0, c.layerSpeed, c.isWin);
    if (c.run != 0) bg.RunTime(c.run < 0, 1);
    target = bg.list[0].target.Get();
  } else {
    BatBg& bg = MakeBatBg(10000, 0, c.layerSpeed, c.isWin);
    if (c.run != 0) bg.RunTime(c.run < 0, 1);
    target = bg.list[0].target.Get();
  }
  Step(10);
  // Ten additions in float gather a little rounding error, hence the tolerance.
  EXPECT_NEAR(X(*target), c.moved, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollingMoveTest,
    ::testing::Values(MoveCase{"BattleRunRightAt100PerSecond", false, 1, 10, true, 20},
                      MoveCase{"BattleRunLeftAt100PerSecond", false, -1, 10, false, -20},
                      MoveCase{"BattleDriftLeftAt10PerSecond", false, 0, 10, true, -2},
                      MoveCase{"BattleLayerThatDoesNotDriftStandsStill", false, 0, 10, false, 0},
                      MoveCase{"LoopLayerAtFullSpeed", true, 1, 10, true, 20},
                      MoveCase{"LoopLayerAtHalfSpeedMovesHalfAsFar", true, 1, 5, true, 10},
                      MoveCase{"LoopDriftAtHalfSpeed", true, 0, 5, true, -1}),
    PrintedCaseName());

TEST_F(ScrollingBackgroundTest, ARunLastsItsTimeThenTheLayersDriftAgain) {
  LoopBg& bg = MakeLoopBg(10000, 0);
  engine::RectTransform& layer = *bg.list[0].target;
  bg.Run(false);
  // Ten frames of running give 20 and two of drifting take back 0.4, about 19.6. The loose bound
  // of 15 leaves room for the exact frame in which the run ends.
  Step(12);  // the 0.2 s run and a little more
  const float afterRun = X(layer);
  EXPECT_GT(afterRun, 15);
  Step();
  EXPECT_NEAR(X(layer) - afterRun, -0.2f, 1e-4) << "drifting at a tenth of the speed, to the left";

  bg.RunTime(true, 0);
  const float before = X(layer);
  Step();
  EXPECT_NEAR(X(layer) - before, -0.2f, 1e-4) << "a run of no time ends before the next frame";

  // The first run would go left for a second. A step of +2 shows that the second call took over at
  // once and that runs are not queued.
  bg.RunTime(true, 1);
  bg.Run(false);
  const float turned = X(layer);
  Step();
  EXPECT_NEAR(X(layer) - turned, 2, 1e-4) << "the new run replaces direction and end";
}

TEST_F(ScrollingBackgroundTest, ALoopLayerWrapsAtTheBoundsTheSceneGave) {
  LoopBg& bg = MakeLoopBg(300, 299);
  const LoopBg::BatBgCom& layer = bg.list[0];
  EXPECT_EQ(layer.end_left, -300);
  EXPECT_EQ(layer.end_right, 300);
  bg.RunTime(false, 1);
  // 299 + 2 = 301 is 1 past the bound, and 301 - 600 = -299.
  Step();  // +2
  EXPECT_FLOAT_EQ(X(*layer.target), -299);
}

TEST_F(ScrollingBackgroundTest, EveryBattleBackgroundMovesAtTheSpeedOfTheOneEnabledLast) {
  BatBg& first = MakeBatBg(10000, 0);
  EXPECT_EQ(BatBg::Instance(), &first);
  BatBg& second = MakeBatBg(10000, 0);
  second.speed = 20;
  EXPECT_EQ(BatBg::Instance(), &second);
  // With its own speed of 10 the first background would move 2 in a frame. It moves 20 * 10 * 0.02
  // = 4, because the speed is taken from the current instance.
  first.RunTime(false, 1);
  Step();
  EXPECT_NEAR(X(*first.list[0].target), 4, 1e-4);

  first.GetNode().SetActive(false);
  const float held = X(*first.list[0].target);
  Step(5);
  EXPECT_EQ(X(*first.list[0].target), held) << "a disabled background does not move";
  // Being enabled again is enough to become the instance; the order of creation does not matter.
  first.GetNode().SetActive(true);
  EXPECT_EQ(BatBg::Instance(), &first);
}

TEST_F(ScrollingBackgroundTest, AScrollerReadsItsLayersFromTheSceneFile) {
  RegisterClientTypes();  // scene data names the types
  // The component refers to id 2 before the node with that id appears in the text, so the
  // reference can only be resolved once the tree is known. The two bounds differ in size, so
  // mixed-up sides would show.
  auto content = engine::SceneFile::Parse(R"({"roots": [{"name": "Bg", "rect": {}, "components": [
      {"type": "LoopBg", "fields": {"speed": 5, "win_speed": 0.5, "list": [
        {"target": {"ref": 2}, "speed": 4, "is_win": false, "begin_left": -50, "begin_right": 60}]}}],
      "children": [{"name": "Far", "id": 2, "rect": {}}]}]})",
                                          "battle.scene");
  ASSERT_TRUE(content);
  std::vector<engine::Node*> roots = content->Build(world(), nullptr);
  ASSERT_EQ(roots.size(), 1u);
  auto* bg = roots[0]->GetComponent<LoopBg>();
  ASSERT_NE(bg, nullptr);
  ASSERT_EQ(bg->list.size(), 1u);
  EXPECT_EQ(bg->list[0].target.Get(), &roots[0]->Find("Far")->GetTransform());
  EXPECT_EQ(bg->list[0].speed, 4);
  EXPECT_FALSE(bg->list[0].is_win);
  EXPECT_EQ(bg->list[0].end_left, -50);
  EXPECT_EQ(bg->list[0].end_right, 60);
  EXPECT_EQ(bg->win_speed, 0.5f);
}

TEST_F(ScrollingBackgroundTest, ALayerWithoutATargetIsLoggedAndSkipped) {
  engine::Node& node = world().CreateRectNode("BatBg");
  node.SetActive(false);
  auto* bg = node.AddComponent<BatBg>();
  // A default layer has no target.
  bg->list.emplace_back();
  node.SetActive(true);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "BatBg: OnWake: layer 0 of 'BatBg' has no target"));
  // The frames after the wake have to pass over the layer too, not only the wake itself.
  Step(3);
}

using ScrollingScriptsTest = ClientLuaTestOf<ScrollingBackgroundTest>;

TEST_F(ScrollingScriptsTest, ScriptsRunTheBattleBackgroundAndReplaceItsLayers) {
  BatBg& bg = MakeBatBg(10000, 0);
  // Lua counts from 1, so layers[1] is list[0] here. The script sets the end bounds itself, since
  // the wake that fills them has already run when the new list is assigned.
  Run(R"lua(
    local bg = BatBg.Instance
    bg.speed = 20
    local layers = bg.list
    layers[1].speed = 1   -- a copy: the scroller keeps its own
    first_speed = bg.list[1].speed
    local slow = BatBg.BatBgCom()
    slow.target = layers[1].target
    slow.speed = 5
    slow.begin_left = -1000
    slow.end_left = -1000
    slow.begin_right = 1000
    slow.end_right = 1000
    bg.list = {slow}
    bg:Run(false)
  )lua");
  EXPECT_EQ(Show("first_speed"), "10");
  ASSERT_EQ(bg.list.size(), 1u);
  EXPECT_EQ(bg.list[0].speed, 5);
  Step();
  // Scroller speed 20 times layer speed 5 times 0.02 s is 2; both values come from the script.
  EXPECT_NEAR(X(*bg.list[0].target), 2, 1e-4);
}

}  // namespace
}  // namespace keel::test
