/*
 * Takes loads from a LoadUtil call to its callbacks against real bundles. A call returns a request
 * tied to an entry, and requests of one key share that entry; a request adds a count to the entry,
 * while the entry holds one count on its bundle handle. Callbacks made by Record append to one
 * deliveries vector, which the tests read in order while they step frames. With bundles on, the
 * manager has to be initialised before a load can complete; InitWithManifest does this and starts
 * the two pools.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResourcesFixture.h"
#include "client/resources/LoadUtil.h"
#include "client/resources/ResAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/VideoClip.h"
#include "engine/bundles/AssetBundle.h"

namespace keel::test {
namespace {

// What the callbacks of a test received, in order.
struct Delivery {
  // The label given to Record, so it can be another word too: the recycling test uses "old" and
  // "new" to tell two loads apart.
  std::string what;  // "will" or "done"
  // Null in a "will" delivery, which comes before completion, and in the "done" delivery of a
  // failed load.
  engine::Ref<engine::Object> asset;
  std::shared_ptr<ResAssetRequest> request;
};

class LoadUtilTest : public ResourcesTest {
 protected:
  // Two assets in one bundle let a test tell a load by name from a load of the first asset. The
  // bundle is built here because InitWithManifest lists the bundles that exist when it runs.
  void SetUp() override {
    bundles.Build("res/text/a", {{"first", "Text", "one", ""}, {"second", "Text", "two", ""}});
  }

  // The returned callback copies the label but keeps a pointer to the fixture, so it must not run
  // after the test object is gone.
  DelegateResAssetRequest Record(std::string what) {
    return [this, what](engine::Ref<engine::Object> asset, std::shared_ptr<ResAssetRequest> request) {
      deliveries.push_back({what, std::move(asset), std::move(request)});
    };
  }
  // Passes no announcing callback, so a delivery from this helper is a completion, successful or
  // not.
  std::shared_ptr<ResAssetRequest> LoadText(const LoadUtil::Name& name, bool isAsync = true,
                                            const std::string& path = "res/text/a") {
    return LoadUtil::LoadTextAsync(path, name, "tag", Record("done"), nullptr, isAsync);
  }
  static std::string TextOf(const engine::Ref<engine::Object>& asset) {
    auto text = asset.As<engine::TextAsset>();
    return text ? text->Text() : "<none>";
  }
  // The count covers the whole vector, including deliveries of earlier loads that were not
  // cleared. More deliveries than asked for also satisfy it, so a test that forbids extras must
  // check the size itself.
  bool Done(std::size_t count) {
    return StepUntilFrames([&] { return deliveries.size() >= count; });
  }

  std::vector<Delivery> deliveries;
};

// The key is the path, a slash and the name. Both requests are counted on the entry at once,
// before the load has finished, so the counter is 2 while nothing has been delivered.
TEST_F(LoadUtilTest, TwoRequestsOfOneKeyInAFrameShareOneLoad) {
  InitWithManifest();
  auto first = LoadText("second");
  auto second = LoadText("second");
  ASSERT_EQ(first->resAsset, second->resAsset);
  EXPECT_EQ(first->resAsset->key, "res/text/a/second");
  EXPECT_EQ(first->resAsset->refCounter, 2u);
  // An asynchronous load that is not cached does not complete inside the call, even though its
  // files are local.
  EXPECT_TRUE(deliveries.empty());
  ASSERT_TRUE(Done(2));
  EXPECT_EQ(TextOf(deliveries[0].asset), "two");
  EXPECT_EQ(deliveries[0].asset, deliveries[1].asset);
  // Sharing the load does not merge the requests: each callback gets its own request, in the order
  // of the calls.
  EXPECT_EQ(deliveries[0].request, first);
  EXPECT_EQ(deliveries[1].request, second);
  EXPECT_EQ(Manager().GetBundleAssetByPath("res/text/a")->refCounter, 1) << "one load took one handle count";
}

TEST_F(LoadUtilTest, ACachedAssetAnnouncesAndCompletesBeforeTheCallReturns) {
  InitWithManifest();
  LoadText("first");
  ASSERT_TRUE(Done(1));
  // Drops the delivery of the load that filled the cache, so that indexes 0 and 1 below belong to
  // the second call.
  deliveries.clear();
  auto request = LoadUtil::LoadTextAsync("res/text/a", "first", "tag", Record("done"), Record("will"), true);
  ASSERT_EQ(deliveries.size(), 2u);
  EXPECT_EQ(deliveries[0].what, "will");
  // The announcement carries no asset even though the entry already has one.
  EXPECT_FALSE(deliveries[0].asset);
  EXPECT_EQ(deliveries[0].request, request);
  EXPECT_EQ(deliveries[1].what, "done");
  EXPECT_EQ(TextOf(deliveries[1].asset), "one");
  EXPECT_EQ(request->resAsset->refCounter, 2u) << "a cached asset is counted for every request too";
}

// Without a name the key has no "/name" part, so this entry is separate from the one under
// "res/text/a/first", although both lead to the text "one".
TEST_F(LoadUtilTest, ANullNameLoadsTheFirstAssetUnderThePathAlone) {
  InitWithManifest();
  auto request = LoadText(std::nullopt);
  EXPECT_EQ(request->resAsset->key, "res/text/a");
  ASSERT_TRUE(Done(1));
  EXPECT_EQ(TextOf(deliveries[0].asset), "one");
}

TEST_F(LoadUtilTest, ASynchronousLoadCompletesInsideTheCallUnlessADependencyIsOpening) {
  bundles.Build("res/atlas", {{"s", "Text", "dep", ""}});
  // The template refers to a sprite in res/atlas, which makes the panel's bundle depend on that
  // bundle.
  bundles.Build("res/ui/panel", {{"panel", "Template", TemplateReferring({"res/atlas"}), ""}});
  InitWithManifest();
  LoadText("first", false);
  ASSERT_EQ(deliveries.size(), 1u) << "all files local: loaded inside the call";
  EXPECT_EQ(TextOf(deliveries[0].asset), "one");

  // No frame is stepped after this, so the dependency is still opening when the synchronous load
  // is requested.
  auto opening = Manager().LoadBundleAsync("res/atlas");
  ASSERT_TRUE(Manager().IsDependenciesLoading("res/ui/panel"));
  auto request = LoadUtil::LoadSceneNodeAsync("res/ui/panel", "panel", "tag", Record("done"), nullptr, false);
  EXPECT_EQ(deliveries.size(), 1u) << "the dependency still opens: left to the routine";
  EXPECT_TRUE(request->resAsset->isLoading);
  // Two, because the delivery of "first" is still in the vector; the panel's is at index 1.
  ASSERT_TRUE(Done(2));
  EXPECT_TRUE(deliveries[1].asset);
  // The test holds this handle itself, apart from any entry, and so has to give it back itself.
  opening->Unuse();
}

TEST_F(LoadUtilTest, AnAbortedRequestGetsNoCallbackButItsLoadStillFillsTheEntry) {
  InitWithManifest();
  auto request = LoadText("first");
  request->Abort();
  EXPECT_TRUE(request->IsAborted());
  // Waits on the entry instead of on a delivery, since an aborted request gets none.
  ASSERT_TRUE(StepUntilFrames([&] { return request->resAsset->isLoaded; }));
  EXPECT_TRUE(deliveries.empty());
  // Asks asynchronously, yet needs no step: the entry filled by the aborted request's load answers
  // inside the call.
  LoadText("first");
  ASSERT_EQ(deliveries.size(), 1u) << "a later request completes at once";
  EXPECT_EQ(TextOf(deliveries[0].asset), "one");
}

TEST_F(LoadUtilTest, ADisposedRequestIsHandedOutAgainOnlyFromTheNextFrameAndReset) {
  InitWithManifest();
  auto request = LoadText("first");
  ASSERT_TRUE(Done(1));
  request->Dispose();
  EXPECT_NE(ResAssetRequest::Create(), request) << "not within the frame it was disposed in";
  // The end of this frame puts the disposed request back for reuse.
  Step();
  auto again = ResAssetRequest::Create();
  ASSERT_EQ(again, request);
  // A disposed request reads as aborted, so the flag has to be cleared before the object serves a
  // new owner; the same goes for the entry, tag and callbacks checked below.
  EXPECT_FALSE(again->IsAborted());
  EXPECT_FALSE(again->resAsset);
  EXPECT_EQ(again->tagName, "");
  EXPECT_FALSE(again->callback);
  EXPECT_FALSE(again->willRequestCallback);
}

// The routine of a disposed request runs on; when the object has been recycled meanwhile, it belongs to
// another load, whose callback must see its own asset only.
TEST_F(LoadUtilTest, ARecycledRequestIsNeverCompletedByTheRoutineOfItsFormerLife) {
  bundles.Build("res/text/b", {{"b", "Text", "bee", ""}});
  InitWithManifest();
  auto stale = LoadUtil::LoadTextAsync("res/text/a", "first", "old", Record("old"), nullptr, true);
  // Kept apart from the request, whose own pointer is cleared when it is recycled.
  const std::shared_ptr<ResAsset> entry = stale->resAsset;
  stale->Dispose();
  Step();  // recycled at the end of this frame; the load of "first" is still running
  // Guards the premise: had the load ended before the object was reused, its routine could no
  // longer meet the new request.
  ASSERT_FALSE(entry->isLoaded);
  auto reused = LoadUtil::LoadTextAsync("res/text/b", "b", "new", Record("new"), nullptr, true);
  ASSERT_EQ(reused, stale);
  // A fixed number of frames instead of Done(1), which would stop at the first delivery and could
  // miss a wrong second one from the old routine.
  Step(10);
  ASSERT_EQ(deliveries.size(), 1u);
  EXPECT_EQ(deliveries[0].what, "new");
  EXPECT_EQ(TextOf(deliveries[0].asset), "bee");
}

// A failed synchronous attempt and the routine after it each take a count on the bundle handle; the
// entry keeps one, so freeing it lets the handle go.
TEST_F(LoadUtilTest, AnEntryHoldsOneCountOnItsBundleHandleWhateverTheAttempts) {
  InitWithManifest();
  // No bundle was built under this path, so the synchronous attempt fails and the routine tries
  // again. The caller still gets one delivery, with a null asset.
  auto request = LoadText("x", false, "res/none");
  ASSERT_TRUE(Done(1));
  EXPECT_FALSE(deliveries[0].asset);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "bundle 加载类型 Text 为null  path = res/none assetName:x"));
  auto handle = request->resAsset->bundleAsset;
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle->refCounter, 1);
  // Takes the entry from 1 to 0; the end of the next stepped frame frees it and with it the
  // handle's last count.
  request->resAsset->Unuse(1);
  Step();
  EXPECT_FALSE(Manager().GetBundleAssetByPath("res/none")) << "the handle went with the entry";
}

TEST_F(LoadUtilTest, FreeingTheLastEntryOfABundleUnloadsItAndItsAssets) {
  InitWithManifest();
  auto request = LoadText("first");
  ASSERT_TRUE(Done(1));
  // This reference does not keep the text alive; it is here to observe when the text is destroyed.
  const engine::Ref<engine::Object> text = deliveries[0].asset;
  std::shared_ptr<ResAsset> entry = request->resAsset;
  entry->Unuse(1);
  // The count goes from 1 to 0 and back to 1 before any end of frame, so the entry is still in use
  // and completes this request inside the call.
  auto again = LoadText("first");
  EXPECT_EQ(again->resAsset, entry) << "released and asked for again within the frame: the same entry";
  EXPECT_EQ(deliveries.back().asset, text);
  // Lets the end-of-frame freeing run past the queued entry, which has to be skipped while its
  // count is 1.
  Step(2);
  EXPECT_TRUE(text) << "not freed while the second request holds it";
  entry->Unuse(1);
  Step();
  EXPECT_TRUE(text.WasDestroyed());
  EXPECT_FALSE(Manager().GetBundleAssetByPath("res/text/a"));
  EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 1u) << "only the manifest is open";
}

TEST_F(LoadUtilTest, ALoadBeforeTheManagerIsInitialisedWarnsNamingTheKeyAndLeavesTheEntryFree) {
  // Starts the pools alone. The fixture's constructor has cleared the manager, so the load finds
  // it uninitialised.
  ResAssetPool::Init();
  ResAssetRequestPool::Init();
  auto request = LoadText("first");
  Step(3);
  EXPECT_TRUE(deliveries.empty());
  EXPECT_TRUE(Logged(base::LogLevel::Warning, "res/text/a/first"));
  // With both flags down the entry counts neither as loading nor as loaded, so the later request
  // can start a load of its own.
  EXPECT_FALSE(request->resAsset->isLoading);
  EXPECT_FALSE(request->resAsset->isLoaded);

  InitWithManifest();
  LoadText("first");
  EXPECT_TRUE(Done(1)) << "a later attempt loads it";
}

// A refused key ends like a missing bundle: the callback still comes, with a null asset, and the
// reason is in the log.
TEST_F(LoadUtilTest, AKeyThatLeavesTheFolderRootsIsAFailedLoad) {
  InitWithManifest();
  LoadText("first", true, "../../outside");
  ASSERT_TRUE(Done(1));
  EXPECT_FALSE(deliveries[0].asset);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "the key \"../../outside\" is refused"));
}

TEST_F(LoadUtilTest, AVideoClipGoesWhenTheCacheFreesItsEntry) {
  bundles.Build("res/video/intro", {{"intro", "VideoClip", "movie bytes", ""}});
  InitWithManifest();
  auto request =
      LoadUtil::LoadVideoClipAsync("res/video/intro", std::nullopt, "", Record("done"), nullptr, true);
  ASSERT_TRUE(Done(1));
  const auto clip = deliveries[0].asset.As<engine::VideoClip>();
  ASSERT_TRUE(clip);
  // Gives back the one count the request took. The references in clip and deliveries do not stop
  // the clip from being destroyed.
  request->resAsset->Unuse(1);
  Step();
  EXPECT_TRUE(clip.WasDestroyed());
}

// With bundles off the load path is "path/name", the development delay is waited and the development
// loader, which reads nothing in this client, gives null.
TEST_F(LoadUtilTest, WithBundlesOffTheDevelopmentLoaderAnswers) {
  // Needs no restoring, because the fixture's constructor turns bundles on again for each test.
  // The manager is not started here at all.
  GameConst::IsUseBundle = false;
  ResAssetPool::Init();
  ResAssetRequestPool::Init();
  // Asking synchronously makes a first attempt inside the call, which logs its failure at once;
  // the delivery still waits for the routine.
  auto request = LoadText("first", false);
  EXPECT_EQ(request->resAsset->loaded_path, "res/text/a/first");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Sync加载类型 Text 为null  path = res/text/a/first"));
  EXPECT_TRUE(deliveries.empty()) << "the development delay comes first";
  ASSERT_TRUE(Done(1));
  EXPECT_FALSE(deliveries[0].asset);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "加载类型 Text 为null  path = res/text/a/first"));
}

}  // namespace
}  // namespace keel::test
