/*
 * Follows loads made through a UIAssetCom, which records the counts it takes on cache entries and
 * gives them back when it is released, disposed or destroyed. A template load ends in a copy
 * placed under a parent or a layer's root, and the copy carries a loader of its own. The tests
 * compare the loader's record with the counts on the entries and handles. Several let pooled
 * requests or entries be reused, to show that the loader leaves their new owners alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "HoldersFixture.h"
#include "client/resources/LayerRoots.h"
#include "client/resources/LoadUtil.h"
#include "client/resources/UIAssetCom.h"
#include "client/ui/LayerScene.h"
#include "engine/Node.h"
#include "engine/assets/TextAsset.h"

namespace keel::test {

namespace {

class UIAssetComTest : public HoldersTest {
 protected:
  // Clears the static source of layer roots, so that a later test does not see one left by this
  // test.
  ~UIAssetComTest() override { LayerRoots::SetSource(nullptr); }

  // Gives 0 both for a key without an entry in use and for an entry the loader holds no count on.
  std::uint64_t Recorded(const std::string& key) {
    auto entry = Entry(key);
    return entry ? loader->Holding().Recorded(*entry) : 0;
  }

  engine::Node& layer = world().CreateRectNode("Layer");
  // Belongs to the Window node, so a test that destroys that node must not touch this pointer
  // afterwards.
  UIAssetCom* loader = world().CreateNode("Window").AddComponent<UIAssetCom>();
};

TEST_F(UIAssetComTest, ATemplateCopyGoesUnderItsParentWithALoaderTaggedByItsPathAndName) {
  loader->SetTagName("ui/bag");
  auto request = loader->LoadTemplateInTrans("res/ui/bag", &layer.GetTransform(), Record());
  EXPECT_EQ(request->tagName, "ui/bag");
  EXPECT_EQ(Recorded("res/ui/bag"), 1u) << "recorded when the request was announced";
  // The count above was already there before this wait: it is taken when the request is made, not
  // when the load ends.
  ASSERT_TRUE(Delivered(1));

  engine::Ref<engine::Node> copy = deliveries[0].asset.As<engine::Node>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Parent(), &layer);
  EXPECT_NE(copy->Find("Icon"), nullptr);
  EXPECT_EQ(deliveries[0].request, nullptr) << "template callbacks get no request";
  ASSERT_NE(copy->GetComponent<UIAssetCom>(), nullptr);
  EXPECT_EQ(copy->GetComponent<UIAssetCom>()->TagName(), "res/ui/bag/") << "no name: an empty second part";
  EXPECT_TRUE(loader->Holding()._requests.empty()) << "a completed request is disposed";
  EXPECT_EQ(Recorded("res/ui/bag"), 1u) << "the reference stays until the loader gives it back";

  // The copy's tag is the path, a slash and the name, so it now ends in "bag" where the first
  // copy's ended in the slash.
  loader->LoadTemplateInTrans("res/ui/bag", "bag", &layer.GetTransform(), Record());
  ASSERT_TRUE(Delivered(2));
  EXPECT_EQ(deliveries[1].asset.As<engine::Node>()->GetComponent<UIAssetCom>()->TagName(), "res/ui/bag/bag");
}

TEST_F(UIAssetComTest, ACachedTemplateIsCopiedBeforeTheCallReturns) {
  loader->LoadTemplateInTrans("res/ui/bag", &layer.GetTransform(), Record());
  ASSERT_TRUE(Delivered(1));
  // A second copy takes a second count on the same entry, although nothing is loaded again.
  auto request = loader->LoadTemplateInTrans("res/ui/bag", &layer.GetTransform(), Record());
  ASSERT_EQ(deliveries.size(), 2u);
  EXPECT_TRUE(deliveries[1].asset);
  EXPECT_TRUE(request->IsAborted()) << "the returned request is already disposed";
  EXPECT_EQ(layer.ChildCount(), 2u);
  EXPECT_EQ(Recorded("res/ui/bag"), 2u);
  EXPECT_EQ(Entry("res/ui/bag")->refCounter, 2u);
}

TEST_F(UIAssetComTest, ATemplateWhoseParentWentIsNotCopied) {
  engine::Node& parent = world().CreateNode("Gone");
  loader->LoadTemplateInTrans("res/ui/bag", &parent.GetTransform(), Record());
  // The parent goes while the load is pending. The callback still comes, with a null asset, and
  // the count stays recorded although no copy was made.
  world().DestroyImmediate(parent);
  ASSERT_TRUE(Delivered(1));
  EXPECT_FALSE(deliveries[0].asset);
  EXPECT_EQ(Recorded("res/ui/bag"), 1u);
}

struct LayerCase {
  const char* name;
  bool withManager;
  int layer;
  const char* message;  // empty: the copy goes under the layer's root
};

void PrintTo(const LayerCase& c, std::ostream* os) {
  *os << c.name;
}

class UIAssetComLayerTest : public UIAssetComTest, public ::testing::WithParamInterface<LayerCase> {};

// A layer without a root logs an error and delivers null, and no layer receives a copy.
TEST_P(UIAssetComLayerTest, AMissingLayerRootIsAMissingParent) {
  const LayerCase& c = GetParam();
  std::unique_ptr<LayerScene> layers;
  if (c.withManager) layers = std::make_unique<LayerScene>(world());
  loader->LoadTemplateInID("res/ui/bag", c.layer, Record());
  ASSERT_TRUE(Delivered(1));
  if (std::string(c.message).empty()) {
    ASSERT_TRUE(deliveries[0].asset);
    // The fixed index fits because the one case with an empty message asks for layer 1.
    EXPECT_EQ(deliveries[0].asset.As<engine::Node>()->Parent(), layers->roots[1]);
    return;
  }
  EXPECT_TRUE(Logged(base::LogLevel::Error, c.message)) << c.message;
  EXPECT_FALSE(deliveries[0].asset);
  if (layers) {
    for (engine::Node* root : layers->roots) EXPECT_EQ(root->ChildCount(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layers, UIAssetComLayerTest,
    ::testing::Values(
        LayerCase{"InRange", true, 1, ""},
        LayerCase{"OutOfRange", true, 7,
                  "UIAssetCom: LoadTemplateInID: the UI layer 7 has no root; the template res/ui/bag gets no "
                  "parent"},
        LayerCase{"Negative", true, -1, "the UI layer -1 has no root"},
        LayerCase{
            "NoLayerManager", false, 0,
            "UIAssetCom: LoadTemplateInID: there is no UI layer manager; the template res/ui/bag gets no "
            "parent"}),
    PrintedCaseName());

// The scene object is still there, but its manager's node is destroyed, and that has to read like
// having no manager.
TEST_F(UIAssetComTest, ADestroyedLayerManagerCountsAsNone) {
  LayerScene layers(world());
  world().DestroyImmediate(layers.manager->GetNode());
  loader->LoadTemplateInID("res/ui/bag", 0, Record());
  ASSERT_TRUE(Delivered(1));
  EXPECT_FALSE(deliveries[0].asset);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "there is no UI layer manager"));
}

// Every frame until the cache has freed everything: the entry's count equals what the loader recorded,
// and each live entry holds one count on its bundle handle.
TEST_F(UIAssetComTest, DestroyingTheLoaderGivesBackEveryCountAndTheBundlesClose) {
  // Bundles already open at this point are not the loader's concern, so the checks below look at
  // the difference.
  const std::size_t before = OpenBundles();
  // Four requests on three entries: one count for "a", two for "b" and one for the template.
  loader->PreLoadText("res/text/notes", "a", Record());
  loader->PreLoadText("res/text/notes", "b", Record());
  loader->PreLoadText("res/text/notes", "b", Record());
  loader->LoadTemplateInTrans("res/ui/bag", &layer.GetTransform(), Record());
  const std::vector<std::string> keys = {"res/text/notes/a", "res/text/notes/b", "res/ui/bag"};
  // Compares before the first step as well, so a count recorded only on completion would fail at
  // frame 0.
  for (int frame = 0; deliveries.size() < 4; ++frame) {
    ASSERT_LT(frame, 50);
    for (const std::string& key : keys) {
      EXPECT_EQ(Entry(key)->refCounter, Recorded(key)) << key << " at frame " << frame;
    }
    Step();
  }
  EXPECT_EQ(Recorded("res/text/notes/b"), 2u) << "one record per entry, counting both requests";
  EXPECT_EQ(Manager().GetBundleAssetByPath("res/text/notes")->refCounter, 2) << "one handle count per entry";
  // The notes bundle and the template's bundle; the two text entries share the first.
  EXPECT_EQ(OpenBundles(), before + 2);

  world().DestroyImmediate(loader->GetNode());
  // The counts drop during the destruction itself, while the entries wait in the queue for an end
  // of frame.
  for (const std::string& key : keys) EXPECT_EQ(Entry(key)->refCounter, 0u) << key;
  Step();
  EXPECT_EQ(Entry("res/text/notes/a"), nullptr) << "one entry freed per end of frame";
  EXPECT_NE(Entry("res/text/notes/b"), nullptr);
  // Three entries were queued and one went in the step above, so two more frames are needed.
  Step(2);
  for (const std::string& key : keys) EXPECT_EQ(Entry(key), nullptr) << key;
  EXPECT_EQ(OpenBundles(), before) << "the last handle let go of both bundles";
}

TEST_F(UIAssetComTest, ALoaderDestroyedWhileItsLoadRunsGetsNoCallbackAndLeavesNothingOpen) {
  const std::size_t before = OpenBundles();
  auto request = loader->PreLoadText("res/text/notes", "a", Record());
  // Held by the test, because the request is given up along with the loader.
  auto entry = request->resAsset;
  world().DestroyImmediate(loader->GetNode());
  // At zero while its load still runs, so the entry stays until the load has ended and is freed
  // after that.
  EXPECT_EQ(entry->refCounter, 0u);
  ASSERT_TRUE(StepUntilFrames([&] { return Entry("res/text/notes/a") == nullptr; }));
  EXPECT_TRUE(deliveries.empty());
  EXPECT_EQ(OpenBundles(), before);
}

TEST_F(UIAssetComTest, DisposeCancelsPendingRequestsAndGivesReferencesBackOnlyWhenAsked) {
  loader->PreLoadText("res/text/notes", "a", Record());
  // Cancels the request but keeps its count, so the load completes into an entry that is still
  // held.
  loader->Dispose(false);
  Step(5);
  EXPECT_TRUE(deliveries.empty());
  EXPECT_EQ(Recorded("res/text/notes/a"), 1u);
  EXPECT_EQ(Entry("res/text/notes/a")->refCounter, 1u);

  loader->Dispose(true);
  EXPECT_EQ(Entry("res/text/notes/a")->refCounter, 0u);
  EXPECT_TRUE(loader->Holding()._resAssetRefRecord.empty());
  // Another holder raises the same entry from 0 to 1 before an end of frame can free it. A loader
  // that gave its count back twice would take this one.
  auto other = LoadUtil::LoadTextAsync("res/text/notes", "a", "other", nullptr, nullptr, true);
  loader->Dispose(true);
  EXPECT_EQ(other->resAsset->refCounter, 1u) << "a second Dispose(true) finds an empty record";

  loader->PreLoadText("res/text/notes", "b", Record());
  // The cancelled request delivered nothing, so this is the first delivery.
  ASSERT_TRUE(Delivered(1)) << "the loader stays usable";
}

TEST_F(UIAssetComTest, ReleaseGivesBackAtMostWhatTheLoaderRecorded) {
  loader->PreLoadText("res/text/notes", "a", Record());
  loader->PreLoadText("res/text/notes", "a", Record());
  ASSERT_TRUE(Delivered(2));
  auto entry = Entry("res/text/notes/a");
  auto other = LoadUtil::LoadTextAsync("res/text/notes", "a", "other", nullptr, nullptr, true);
  // Two counts from the loader and one from the other holder.
  ASSERT_EQ(entry->refCounter, 3u);

  loader->Release(entry, 1);
  EXPECT_EQ(entry->refCounter, 2u);
  EXPECT_EQ(Recorded("res/text/notes/a"), 1u);
  // Asks for 5 with 1 recorded, so 1 is given back: the entry goes from 2 to 1 and the loader's
  // record of it disappears.
  loader->Release(entry, 5);
  EXPECT_EQ(entry->refCounter, 1u) << "the other holder's reference stays";
  EXPECT_TRUE(loader->Holding()._resAssetRefRecord.empty());
  loader->Release(entry, 1);
  EXPECT_EQ(entry->refCounter, 1u) << "an entry no longer recorded is left alone";
  loader->Dispose(true);
  EXPECT_EQ(entry->refCounter, 1u);
}

TEST_F(UIAssetComTest, ARequestThatAScriptDisposedIsNeverAbortedInItsNextLife) {
  auto mine = loader->PreLoadText("res/text/notes", "a", Record());
  mine->Dispose();
  // The disposed request can be handed out again only after the end of its frame.
  Step();
  std::vector<engine::Ref<engine::Object>> theirs;
  auto reused = LoadUtil::LoadTextAsync(
      "res/text/notes", "b", "other",
      [&](engine::Ref<engine::Object> asset, std::shared_ptr<ResAssetRequest>) { theirs.push_back(asset); },
      nullptr, true);
  ASSERT_EQ(reused, mine) << "the pool hands the recycled object out again";
  // The loader once made this request, but the object now serves another load, which must neither
  // be aborted nor lose its callback.
  loader->Dispose(true);
  ASSERT_TRUE(StepUntilFrames([&] { return !theirs.empty(); }));
  EXPECT_TRUE(theirs[0].As<engine::TextAsset>());
}

TEST_F(UIAssetComTest, AnEntryFreedBehindTheLoadersBackIsNotGivenBackToInItsNextLife) {
  loader->PreLoadText("res/text/notes", "a", Record());
  ASSERT_TRUE(Delivered(1));
  auto entry = Entry("res/text/notes/a");
  // The entry drops to 0, while the loader's record still says 1.
  entry->Unuse(1);  // a script gives the loader's reference back itself
  ASSERT_TRUE(StepUntilFrames([&] { return Entry("res/text/notes/a") == nullptr; }));
  auto next = LoadUtil::LoadTextAsync("res/text/notes", "b", "other", nullptr, nullptr, true);
  ASSERT_EQ(next->resAsset, entry) << "the entry object lives again under another key";
  loader->Dispose(true);
  // Giving the stale record back would take the new holder's count from 1 to 0; the loader logs a
  // warning instead.
  EXPECT_EQ(entry->refCounter, 1u);
  EXPECT_TRUE(Logged(base::LogLevel::Warning, "the entry was freed meanwhile"));
}

// The refusal reaches the template callback as a null asset, and no copy is put under the parent.
TEST_F(UIAssetComTest, AKeyTheKeyRuleRefusesIsAFailedLoad) {
  loader->LoadTemplateInTrans("../../etc/bag", &layer.GetTransform(), Record());
  ASSERT_TRUE(Delivered(1));
  EXPECT_FALSE(deliveries[0].asset);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "../../etc/bag"));
  EXPECT_EQ(layer.ChildCount(), 0u);
}

}  // namespace
}  // namespace keel::test
