/*
 * Checks loading, activating and unloading scenes that come from bundles. Load passes a callback
 * that records the scene and the request it receives, and Loaded steps frames until enough
 * callbacks arrived. Loads of one scene share a counted cache entry, and the scene goes away when
 * the last reference is given back. The failure tests make sure that a load without a scene still
 * settles and calls back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResourcesFixture.h"
#include "client/resources/LoadSceneUtil.h"
#include "client/resources/ResAsset.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace keel::test {
namespace {

using engine::SceneLoadMode;

class LoadSceneUtilTest : public ResourcesTest {
 protected:
  void SetUp() override {
    // Each scene lives in a bundle of its own, keyed by the scenes' folder and the scene's name.
    bundles.Build(
        "res/scenes/main",
        {{"main", "Scene", R"({"roots": [{"name": "Ui"}, {"name": "Dup"}, {"name": "Dup"}]})", ""}});
    bundles.Build("res/scenes/extra", {{"extra", "Scene", R"({"roots": [{"name": "ExtraRoot"}]})", ""}});
    InitWithManifest();
    LoadSceneUtil::Init();
  }

  // Returns the request the caller gets, which leads to the cache entry. The one recorded in the
  // callback is null for scenes, so tests must use the returned one for the entry's state.
  std::shared_ptr<ResAssetRequest> Load(const std::string& name, SceneLoadMode mode = SceneLoadMode::Single) {
    return LoadSceneUtil::LoadSceneAsync(
        "res/scenes", name,
        [this](auto scene, auto request) {
          // A failed load records an empty reference, so the list still grows and Loaded doesn't
          // wait in vain.
          scenes.push_back(scene.template As<engine::Scene>());
          requests.push_back(request);
        },
        mode);
  }
  bool Loaded(std::size_t count) {
    return StepUntilFrames([&] { return scenes.size() >= count; });
  }

  std::vector<engine::Ref<engine::Scene>> scenes;
  std::vector<std::shared_ptr<ResAssetRequest>> requests;
};

TEST_F(LoadSceneUtilTest, ScenesLoadSingleAndAdditiveFromTheirBundles) {
  auto main = Load("main");
  // The entry's key is built from the scene name alone, while the loaded path joins folder and
  // name.
  EXPECT_EQ(main->resAsset->key, "Scene_main");
  EXPECT_EQ(main->resAsset->loaded_path, "res/scenes/main");
  ASSERT_TRUE(Loaded(1));
  ASSERT_TRUE(scenes[0]);
  EXPECT_EQ(scenes[0]->Name(), "main");
  EXPECT_EQ(requests[0], nullptr) << "the scene loader's callback gets no request";
  EXPECT_EQ(&world().ActiveScene(), scenes[0].Get());

  Load("extra", SceneLoadMode::Additive);
  ASSERT_TRUE(Loaded(2));
  ASSERT_TRUE(scenes[1]);
  EXPECT_TRUE(scenes[0]) << "an additive load keeps the other scenes";
  // An additive load doesn't change the active scene; that takes the explicit call that follows.
  EXPECT_EQ(&world().ActiveScene(), scenes[0].Get());
  EXPECT_TRUE(LoadSceneUtil::SetActiveScene("extra"));
  EXPECT_EQ(&world().ActiveScene(), scenes[1].Get());
  EXPECT_FALSE(LoadSceneUtil::SetActiveScene("nowhere"));
}

TEST_F(LoadSceneUtilTest, ALoadedSceneIsHandedOverAtOnceAndUnloadedWithItsLastReference) {
  Load("main");
  ASSERT_TRUE(Loaded(1));
  auto again = Load("main");
  // No frame is stepped between the call and this check, so the callback must have run before the
  // call returned.
  ASSERT_EQ(scenes.size(), 2u) << "the cached scene arrives inside the call";
  EXPECT_EQ(scenes[1], scenes[0]);
  EXPECT_EQ(again->resAsset->refCounter, 2u);

  // Two loads made two references. This call takes the count from 2 to 1 and still returns true,
  // although the scene stays; the next one takes it to 0 and starts the unload.
  EXPECT_TRUE(LoadSceneUtil::UnloadSceneAsync("main"));
  Step();
  EXPECT_TRUE(scenes[0]) << "one reference is left";
  EXPECT_TRUE(LoadSceneUtil::UnloadSceneAsync("main"));
  EXPECT_TRUE(scenes[0]) << "unloaded at the end of the frame, not inside the call";
  Step();
  EXPECT_TRUE(scenes[0].WasDestroyed());
  EXPECT_FALSE(Manager().GetBundleAssetByPath("res/scenes/main")) << "its bundle handle went with it";
  // With the last reference gone there is nothing left to give back, so the call reports false.
  EXPECT_FALSE(LoadSceneUtil::UnloadSceneAsync("main"));
}

TEST_F(LoadSceneUtilTest, RootNodesAreFoundByNameInTheirOrder) {
  Load("main");
  ASSERT_TRUE(Loaded(1));
  engine::Node* dup = LoadSceneUtil::GetRootSceneNodeByName("main", "Dup");
  ASSERT_NE(dup, nullptr);
  // The roots are "Ui", "Dup", "Dup", so the first match is at index 1 and not at 2.
  EXPECT_EQ(dup, scenes[0]->RootNodes()[1]);
  EXPECT_EQ(LoadSceneUtil::GetRootSceneNodeByName("main", "None"), nullptr);
  EXPECT_EQ(LoadSceneUtil::GetRootSceneNodeByName("other", "Dup"), nullptr);
}

// The game start waits until the main scene's entry is loaded: a missing bundle must not hang it.
TEST_F(LoadSceneUtilTest, ASceneWhoseBundleDidNotOpenSettlesAndCallsBackWithNull) {
  auto request = Load("missing");
  ASSERT_TRUE(Loaded(1));
  EXPECT_FALSE(scenes[0]);
  // A waiter watches these two flags, so a failed load has to set them just as a successful one
  // does.
  EXPECT_TRUE(request->resAsset->isLoaded);
  EXPECT_FALSE(request->resAsset->isLoading);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "missing"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "res/scenes/missing"));
}

TEST_F(LoadSceneUtilTest, WithBundlesOffTheSceneLoadSettlesWithoutAScene) {
  // The bundle for "main" exists here, so the missing scene comes from this switch and not from a
  // missing file.
  GameConst::IsUseBundle = false;
  auto request = Load("main");
  ASSERT_TRUE(Loaded(1));
  EXPECT_FALSE(scenes[0]) << "the development loader loads no scenes";
  EXPECT_TRUE(request->resAsset->isLoaded);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "bundles are off"));
}

}  // namespace
}  // namespace keel::test
