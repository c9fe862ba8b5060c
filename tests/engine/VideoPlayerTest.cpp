/*
 * Drives a video player through its controller and checks the status and the number of shown
 * frames. Requests are made on the player, then Step() runs a frame in which an enabled controller
 * acts on them, and only then is the result read. One test plays a table of request sequences; the
 * other switches the controller off and on midway.
 */
#include "engine/media/VideoPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "base/Bytes.h"
#include "engine/Node.h"
#include "engine/media/VideoController.h"

namespace keel::test {
namespace {

using engine::VideoStatus;
using VideoPlayerTest = EngineTest;

// What a player reports a frame after each request, as its controller advances it.
TEST_F(VideoPlayerTest, EachRequestShowsInTheNextFrame) {
  const base::Bytes movie = base::ToBytes("container");
  using Action = std::function<void(engine::VideoPlayer&)>;
  struct Case {
    const char* name;
    std::vector<Action> steps;  // one per frame, each followed by the status expected after that frame
    // Parallel to steps: expected[i] is read after steps[i] and one frame, so both lists need the
    // same length.
    std::vector<VideoStatus> expected;
  };
  const Action setData = [&](engine::VideoPlayer& p) {
    p.SetData(movie.data(), movie.size(), engine::VideoDataMode::New);
  };
  const Action setEmpty = [](engine::VideoPlayer& p) { p.SetData(nullptr, 0, engine::VideoDataMode::New); };
  const Action play = [](engine::VideoPlayer& p) { p.Play(); };
  const Action stop = [](engine::VideoPlayer& p) { p.Stop(); };
  // Lets a frame pass without a request, to show that Playing lasts by itself.
  const Action nothing = [](engine::VideoPlayer&) {};
  const std::vector<Case> cases = {
      {"data then play",
       {setData, play, nothing},
       {VideoStatus::Ready, VideoStatus::Playing, VideoStatus::Playing}},
      {"data and play in one frame",
       {[&](engine::VideoPlayer& p) { setData(p), play(p); }},
       {VideoStatus::Playing}},
      {"stop then replay",
       {setData, play, stop, play},
       {VideoStatus::Ready, VideoStatus::Playing, VideoStatus::Stopped, VideoStatus::Playing}},
      {"empty data", {setEmpty, play}, {VideoStatus::Error, VideoStatus::Error}},
      {"play without data", {play}, {VideoStatus::Error}},
      {"new data after playing",
       {setData, play, setData},
       {VideoStatus::Ready, VideoStatus::Playing, VideoStatus::Ready}},
  };
  for (const Case& c : cases) {
    // A new node per case gives a player that starts at None, whatever earlier cases requested.
    auto* controller = world().CreateNode(c.name).AddComponent<engine::VideoController>();
    engine::VideoPlayer& player = controller->Player();
    EXPECT_EQ(player.Status(), VideoStatus::None) << c.name;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      // With data and play in a single step, Ready is never observed: the one frame ends in
      // Playing.
      c.steps[i](player);
      Step();
      EXPECT_EQ(player.Status(), c.expected[i]) << c.name << ", frame " << i;
    }
  }
}

TEST_F(VideoPlayerTest, APlayingPlayerShowsAFramePerFrameOnlyWhileItsControllerRuns) {
  const base::Bytes movie = base::ToBytes("container");
  auto* controller = world().CreateNode("Movie").AddComponent<engine::VideoController>();
  engine::VideoPlayer& player = controller->Player();
  player.SetData(movie.data(), movie.size(), engine::VideoDataMode::New);
  player.Play();
  // Both requests precede the first frame, and that frame already counts, so three steps show 3.
  Step(3);
  EXPECT_EQ(player.FramesShown(), 3);
  controller->SetEnabled(false);
  Step(3);
  EXPECT_EQ(player.FramesShown(), 3);
  // Requested while the controller is off; the status is read after it is enabled again and has
  // run a frame.
  player.Stop();
  controller->SetEnabled(true);
  Step();
  EXPECT_EQ(player.Status(), VideoStatus::Stopped);
  player.Play();
  Step();
  EXPECT_EQ(player.FramesShown(), 1) << "a new play starts from the first frame";
}

}  // namespace
}  // namespace keel::test
