/*
 * Checks the component that hands out asset loaders: a common one, a battle one, and one per UI
 * path created on demand. Each test loads through a loader, waits for the callbacks, frees the
 * loader and then compares what it still holds with the reference counts of the cached assets.
 * Freeing empties a loader but keeps it for reuse. The last test walks the same road from Lua.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClientLuaTest.h"
#include "HoldersFixture.h"
#include "client/resources/LoadPools.h"
#include "client/resources/UIAssetCom.h"
#include "engine/Node.h"

namespace keel::test {
namespace {

// The base is a parameter so that the same scene set-up serves the plain C++ tests and those that
// need a Lua state.
template <class Base>
class LoadPoolsTestOf : public Base {
 protected:
  LoadPoolsTestOf() {
    // The base depends on the template parameter, so its members are found only through this.
    engine::World& world = this->world();
    engine::Node& node = world.CreateNode("LoadPools");
    // The loaders and the pool node are assigned before the component wakes, as they would be in a
    // scene that sets them.
    node.SetActive(false);
    pools = node.AddComponent<LoadPools>();
    pools->CommonLoader = node.AddComponent<UIAssetCom>();
    pools->BatLoader = node.AddComponent<UIAssetCom>();
    pools->UILoaderPoolGO = &world.CreateNode("UILoaders", &node);
    node.SetActive(true);
  }

  // The number of assets the loader has on record; freeing must bring it to 0.
  std::size_t Held(const UIAssetCom& loader) { return loader.Holding()._resAssetRefRecord.size(); }

  LoadPools* pools = nullptr;
};

using LoadPoolsTest = LoadPoolsTestOf<HoldersTest>;
using LoadPoolsLuaTest = LoadPoolsTestOf<ClientLuaTestOf<HoldersTest>>;

TEST_F(LoadPoolsTest, AUILoaderIsSharedByItsPathAndReusedEmptyAfterItWasFreed) {
  EXPECT_EQ(LoadPools::Instance(), pools);
  UIAssetCom* bag = pools->GetUILoader("ui/bag");
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->TagName(), "ui/bag");
  // The UI loaders are components on one shared node, told apart by their path.
  EXPECT_EQ(&bag->GetNode(), pools->UILoaderPoolGO.Get());
  EXPECT_EQ(pools->GetUILoader("ui/bag"), bag);
  EXPECT_NE(pools->GetUILoader("ui/shop"), bag);

  bag->PreLoadText("res/text/notes", "a", Record());
  // The load must have arrived before the loader is freed, or an empty record would prove nothing.
  ASSERT_TRUE(Delivered(1));
  pools->FreeUILoader("ui/bag");
  EXPECT_EQ(Held(*bag), 0u);
  // The entry is still in the cache with a count of 0: freeing gives up the reference and doesn't
  // remove the entry at once.
  EXPECT_EQ(Entry("res/text/notes/a")->refCounter, 0u);
  EXPECT_EQ(pools->GetUILoader("ui/bag"), bag);
  // A path that never had a loader may be freed too.
  pools->FreeUILoader("ui/none");
}

TEST_F(LoadPoolsTest, TheSharedLoadersAreTaggedAndDisposeFreesThemAll) {
  UIAssetCom* common = pools->GetCommonLoader();
  UIAssetCom* battle = pools->GetBatLoader();
  EXPECT_EQ(common->TagName(), "CommonLoader");
  EXPECT_EQ(battle->TagName(), "BatLoader");
  common->PreLoadText("res/text/notes", "a", Record());
  battle->PreLoadText("res/text/notes", "b", Record());
  // Each of the three loaders takes a different asset, so each count below belongs to exactly one
  // loader.
  pools->GetUILoader("ui/bag")->PreLoadSprite("res/atlas/items", "sword", Record());
  ASSERT_TRUE(Delivered(3));

  pools->FreeBatLoader();
  EXPECT_EQ(Held(*battle), 0u);
  // Freeing the battle loader must not reach the common one, which still holds its one text.
  EXPECT_EQ(Held(*common), 1u);
  pools->Dispose();
  EXPECT_EQ(Held(*common), 0u);
  EXPECT_EQ(Held(*pools->GetUILoader("ui/bag")), 0u);
  EXPECT_EQ(pools->_uiLoadCache.size(), 1u) << "the cache keeps its loaders";
  for (const char* key : {"res/text/notes/a", "res/text/notes/b", "res/atlas/items/sword"}) {
    EXPECT_EQ(Entry(key)->refCounter, 0u) << key;
  }

  world().DestroyImmediate(pools->GetNode());
  EXPECT_EQ(LoadPools::Instance(), nullptr);
}

TEST_F(LoadPoolsTest, LoadersTheSceneDidNotSetAreLoggedAndNull) {
  // Clearing the references after waking stands for a scene that left them unset; the getters look
  // at them on each call.
  pools->CommonLoader = nullptr;
  pools->UILoaderPoolGO = nullptr;
  EXPECT_EQ(pools->GetCommonLoader(), nullptr);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "LoadPools: GetCommonLoader: the scene set no CommonLoader"));
  EXPECT_EQ(pools->GetUILoader("ui/bag"), nullptr);
  EXPECT_TRUE(
      Logged(base::LogLevel::Error,
             "LoadPools: GetUILoader: the scene set no UILoaderPoolGO; there is no loader for ui/bag"));
}

// The road of a UI template as the scripts walk it.
TEST_F(LoadPoolsLuaTest, ScriptsLoadTemplatesThroughTheLoaderOfTheirUI) {
  engine::Node& layer = world().CreateRectNode("Layer");
  lua->SetGlobal("parent", &layer.GetTransform());
  // The first call names the asset and passes a trailing false, so its callback runs inside the
  // call. The second leaves the name out and arrives some frames later.
  Run(R"(
    loaded = {}
    local loader = LoadPools.Instance:GetUILoader("ui/bag")
    loader:LoadTemplateInTrans("res/ui/bag", "bag", parent, function(copy) loaded.named = copy end, false)
    loader:LoadTemplateInTrans("res/ui/bag", parent, function(copy, request)
      loaded.copy = copy
      loaded.request = request
    end)
  )");
  EXPECT_EQ(Show("loaded.named ~= nil"), "true") << "a synchronous attempt with every file local";
  ASSERT_TRUE(StepUntilFrames([&] { return Show("loaded.copy ~= nil") == "true"; }));
  EXPECT_EQ(Show("loaded.request == nil"), "true");
  // Both loads put a copy of their own under the layer.
  EXPECT_EQ(layer.ChildCount(), 2u);
  Run(R"(LoadPools.Instance:FreeUILoader("ui/bag"))");
  // One free gives back the references of both loads, so the count is 0 and not 1.
  EXPECT_EQ(Entry("res/ui/bag/bag")->refCounter, 0u);
}

}  // namespace
}  // namespace keel::test
