#include "client/media/MovieFreeHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ClientFiles.h"
#include "MovieFiles.h"
#include "engine/Node.h"
#include "engine/media/VideoController.h"

namespace keel::test {
namespace {

class MovieFreeHandlerTest : public MovieFilesOf<ClientFilesTest> {
 protected:
  MovieFreeHandlerTest() {
    freeHandler = world().CreateNode("MovieFreeHandler").AddComponent<MovieFreeHandler>();
  }

  // A controller playing its own pinned bytes, on a node outside the handler.
  engine::VideoController* PlayingController(const MoviePin& pin) {
    auto* controller = world().CreateNode("movie").AddComponent<engine::VideoController>();
    controller->Player().SetData(pin->data(), pin->size(), engine::VideoDataMode::New);
    controller->Player().Play();
    Step();
    EXPECT_EQ(controller->Player().Status(), engine::VideoStatus::Playing);
    return controller;
  }

  MovieFreeHandler* freeHandler = nullptr;
};

// The node goes at the first end of frame at which its player reports stopped; the bytes stay pinned
// one end of frame longer, so nothing reads a released buffer.
TEST_F(MovieFreeHandlerTest, DestroysOnceStoppedAndReleasesThePinAFrameLater) {
  Step();  // the handler starts its release loop
  auto pin = std::make_shared<const base::Bytes>(base::ToBytes("movie bytes"));
  const std::weak_ptr<const base::Bytes> bytes = pin;
  engine::VideoController* controller = PlayingController(pin);
  const engine::Ref<engine::Node> node = &controller->GetNode();
  // Held back, its player cannot report the stop yet.
  controller->SetEnabled(false);
  freeHandler->AddFreeVideoMovie(controller, "", std::move(pin));
  EXPECT_EQ(node->Name(), "movie_toFree");
  EXPECT_EQ(node->Parent(), &freeHandler->GetNode());

  Step(5);
  EXPECT_TRUE(node) << "kept while its player has not stopped";
  EXPECT_FALSE(bytes.expired());

  controller->SetEnabled(true);
  Step();
  EXPECT_FALSE(node) << "destroyed at the end of the frame in which it stopped";
  EXPECT_FALSE(bytes.expired());
  Step();
  EXPECT_TRUE(bytes.expired());
  EXPECT_TRUE(freeHandler->_freeList.empty());
}

TEST_F(MovieFreeHandlerTest, HandingOverDropsTheMoviesCacheEntry) {
  WriteDownloaded("video/cg1", "cut-scene bytes");
  const auto entry = MovieUtil::Instance()->LoadMovieBytes("video/cg1", nullptr);
  ASSERT_TRUE(StepUntilFrames([&] { return entry->isLoaded; }));
  engine::VideoController* controller = PlayingController(entry->movieBytes);
  freeHandler->AddFreeVideoMovie(controller, "video/cg1", entry->movieBytes);
  EXPECT_EQ(MovieUtil::Instance()->GetCache("video/cg1"), nullptr);
  ASSERT_TRUE(StepUntilFrames([&] { return freeHandler->GetNode().ChildCount() == 0; }));
}

TEST_F(MovieFreeHandlerTest, ANodeDestroyedElsewhereOnlyReleasesItsPin) {
  Step();
  auto pin = std::make_shared<const base::Bytes>(base::ToBytes("movie bytes"));
  const std::weak_ptr<const base::Bytes> bytes = pin;
  engine::VideoController* controller = PlayingController(pin);
  freeHandler->AddFreeVideoMovie(controller, "", std::move(pin));
  world().DestroyImmediate(controller->GetNode());
  Step(2);
  EXPECT_TRUE(bytes.expired());
  EXPECT_TRUE(freeHandler->_freeList.empty());
  EXPECT_EQ(ErrorCount(), 0u);
}

}  // namespace
}  // namespace keel::test
