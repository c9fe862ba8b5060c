/*
 * Checks how UI subtrees are given their sorting layer and order, and how the manager finds its
 * layer roots and puts template copies under them. One static call adds an offset to the orders a
 * subtree has now, while the collector and the layer components work from recorded orders and so
 * give the same result when repeated. Two further components take their order when they are
 * enabled, and another follows a root canvas from frame to frame. Bad indexes and null or
 * destroyed nodes must be logged and answered with null or zero. The tests share a scene with
 * three layers, whose manager also serves the asset loaders as their source of layer roots.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ClientStatics.h"
#include "HotfixCases.h"
#include "LayerScene.h"
#include "client/resources/LayerRoots.h"
#include "client/resources/UIAssetCom.h"
#include "client/ui/LayerCom.h"
#include "client/ui/RenderCollector.h"
#include "client/ui/RenderLayer.h"
#include "client/ui/UILayerCom.h"
#include "client/ui/UILayerSetting.h"
#include "client/ui/UIManager.h"
#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SortingLayers.h"

namespace keel::test {
namespace {

// A template's subtree: a canvas at the root (order 1), a renderer child (order 2) and an inactive
// canvas grandchild (order 5).
struct Subtree {
  // Distinct starting orders let a test trace each shift back to its item, and the inactive
  // grandchild shows whether a walk includes inactive nodes. Without a parent the panel is a scene
  // root.
  explicit Subtree(engine::World& world, engine::Node* parent = nullptr) {
    root = &world.CreateRectNode("panel", parent);
    rootCanvas = root->AddComponent<engine::Canvas>();
    rootCanvas->SetSortingOrder(1);
    engine::Node& fx = world.CreateNode("fx", root);
    renderer = fx.AddComponent<engine::MeshRenderer>();
    renderer->SetSortingOrder(2);
    engine::Node& hidden = world.CreateRectNode("hidden", &fx);
    hiddenCanvas = hidden.AddComponent<engine::Canvas>();
    hiddenCanvas->SetSortingOrder(5);
    hidden.SetActive(false);
  }

  engine::Node* root = nullptr;
  engine::Canvas* rootCanvas = nullptr;
  engine::MeshRenderer* renderer = nullptr;
  engine::Canvas* hiddenCanvas = nullptr;
};

class LayerManagerTest : public ClientTest {
 protected:
  // Built after the ClientTest base, so the world it is given already exists.
  LayerScene scene{world()};
};

TEST_F(LayerManagerTest, AdjustRenderOrderShiftsEveryOrderCumulativelyIntoTheLayersSortingLayer) {
  Subtree panel(world(), scene.roots[1]);
  // The result is the highest order reached: 1 + 10 = 11 for the canvas and 2 + 10 = 12 for the
  // renderer. The hidden canvas is not counted.
  EXPECT_EQ(UIManager::AdjustRenderOrder(panel.root, 1, 10, false, false), 12);
  EXPECT_EQ(panel.rootCanvas->SortingLayerId(), scene.layerIds[1]);
  EXPECT_EQ(panel.renderer->SortingLayerId(), scene.layerIds[1]);
  EXPECT_EQ(panel.rootCanvas->SortingOrder(), 11);
  EXPECT_EQ(panel.renderer->SortingOrder(), 12);
  EXPECT_EQ(panel.hiddenCanvas->SortingOrder(), 5) << "inactive nodes only when asked";
  EXPECT_EQ(panel.hiddenCanvas->SortingLayerId(), engine::SortingLayers::kDefaultId);

  // The offset goes on top of the current orders, so 11 and 12 become 21 and 22, and the hidden
  // canvas, now included, goes from 5 to 15. Callers that repeat the call push the panel further
  // up.
  EXPECT_EQ(UIManager::AdjustRenderOrder(panel.root, 1, 10, true, false), 22);
  EXPECT_EQ(panel.rootCanvas->SortingOrder(), 21) << "a second call adds the offset again";
  EXPECT_EQ(panel.hiddenCanvas->SortingOrder(), 15);
  EXPECT_EQ(panel.hiddenCanvas->SortingLayerId(), scene.layerIds[1]);
}

TEST_F(LayerManagerTest, AdjustRenderOrderTakesANegativeLayerAsLayerZero) {
  Subtree panel(world());
  UIManager::AdjustRenderOrder(panel.root, -3, 0, false, false);
  EXPECT_EQ(panel.rootCanvas->SortingLayerId(), scene.layerIds[0]);
}

TEST_F(LayerManagerTest, AdjustRenderOrderAnswersZeroWhenEveryOrderStaysAtOrBelowZero) {
  Subtree panel(world());
  // The orders become -19 and -18, but the answer does not drop below 0. The shift is still
  // applied.
  EXPECT_EQ(UIManager::AdjustRenderOrder(panel.root, 0, -20, false, false), 0);
  EXPECT_EQ(panel.renderer->SortingOrder(), -18);
}

TEST_F(LayerManagerTest, AdjustRenderOrderOnASubtreeWithoutItemsStillMovesTheRootLast) {
  engine::Node& parent = world().CreateNode("parent");
  engine::Node& first = world().CreateNode("first", &parent);
  world().CreateNode("second", &parent);
  // The last argument asks for the root to become the last sibling. That happens even though the
  // subtree has no canvas or renderer and the answer is 0.
  EXPECT_EQ(UIManager::AdjustRenderOrder(&first, 2, 10, true, true), 0);
  EXPECT_EQ(first.SiblingIndex(), 1);
}

TEST_F(LayerManagerTest, AdjustRenderOrderOutsideTheLayersLogsAndChangesNothing) {
  Subtree panel(world());
  // The layers are numbered 0 to 2, so kLayers is the first index past the end. The check comes
  // before the first change, which leaves the canvas at its order 1.
  EXPECT_EQ(UIManager::AdjustRenderOrder(panel.root, LayerScene::kLayers, 10, true, true), 0);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "AdjustRenderOrder: the layer canvases has no entry 3"));
  EXPECT_EQ(panel.rootCanvas->SortingOrder(), 1);
  EXPECT_EQ(UIManager::AdjustRenderOrder(nullptr, 0, 10, true, true), 0);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "AdjustRenderOrder: root is null"));
}

TEST_F(LayerManagerTest, ACollectorIsPlacedAboveTheLayerTheSameWayEachTime) {
  Subtree panel(world());
  auto* collector = panel.root->AddComponent<RenderCollector>();
  // The listed order replaces the item's own: the canvas carries 1 but is placed by the 3 given
  // here.
  collector->canvases.push_back({panel.rootCanvas, 3, "Ignored"});
  collector->meshRenderers.push_back({panel.renderer, 7, {}});
  for (int call = 0; call < 2; ++call) {
    UIManager::AdjustRenderOrderRelative(panel.root, 2, 10, false, false);
    // The offset 10, the 200 of layer 2 and the listed 3 make 213, and the renderer gets 217. The
    // current order does not enter the sum, which is why the second pass gives the same numbers.
    EXPECT_EQ(panel.rootCanvas->SortingOrder(), 10 + 200 + 3);
    EXPECT_EQ(panel.renderer->SortingOrder(), 10 + 200 + 7);
    EXPECT_EQ(panel.renderer->SortingLayerId(), scene.layerIds[2]);
  }
  EXPECT_EQ(panel.hiddenCanvas->SortingOrder(), 5) << "only the listed items move";

  // Switches the listed canvases and renderers themselves and leaves their nodes active.
  collector->SetRenderEnable(false);
  EXPECT_FALSE(panel.rootCanvas->Enabled());
  EXPECT_FALSE(panel.renderer->Enabled());
  collector->SetRenderEnable(true);
  EXPECT_TRUE(panel.renderer->Enabled());
}

TEST_F(LayerManagerTest, AdjustRenderOrderRelativeWithoutACollectorOnlyReordersTheRoot) {
  engine::Node& parent = world().CreateNode("parent");
  Subtree panel(world(), &parent);
  world().CreateNode("after", &parent);
  UIManager::AdjustRenderOrderRelative(panel.root, 1, 10, false, true);
  EXPECT_EQ(panel.root->SiblingIndex(), 1);
  // Without a collector there are no recorded orders to place, so the orders stay, and this is not
  // treated as an error.
  EXPECT_EQ(panel.rootCanvas->SortingOrder(), 1);
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(LayerManagerTest, RootsAndOthersAreFoundByIndexAndName) {
  EXPECT_EQ(scene.manager->GetRoot(1), &scene.roots[1]->GetTransform());
  EXPECT_EQ(scene.manager->GetOthers(0), &scene.others->GetTransform());
  engine::Node& twin = world().CreateNode("Others");
  // A second entry of the same name, to show that the search runs from the front of the list.
  scene.manager->otherslist.emplace_back(&twin.GetTransform());
  EXPECT_EQ(scene.manager->GetOthersByName("Others"), &scene.others->GetTransform()) << "the earlier one";
  EXPECT_EQ(scene.manager->GetOthersByName("others"), nullptr) << "ordinal comparison";
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(LayerManagerTest, IndexesOutsideTheListsAreLoggedAndAnsweredWithNull) {
  // Valid indexes are 0 to 2; one below and one past the end are both turned away.
  EXPECT_EQ(scene.manager->GetRoot(-1), nullptr);
  EXPECT_EQ(scene.manager->GetRoot(3), nullptr);
  EXPECT_EQ(scene.manager->GetOthers(1), nullptr);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "GetRoot: uirootlist has no entry 3 (it holds 3)"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "GetOthers: otherslist has no entry 1 (it holds 1)"));
}

TEST_F(LayerManagerTest, TheManagerIsTheLayerRootSourceOfTheLoadersWhileItLives) {
  EXPECT_EQ(UIManager::Instance(), scene.manager);
  ASSERT_NE(LayerRoots::Source(), nullptr);
  EXPECT_EQ(LayerRoots::Source()->GetLayerRoot(2), scene.roots[2]);
  // An index past the end is answered with null through the loaders' interface as well.
  EXPECT_EQ(LayerRoots::Source()->GetLayerRoot(3), nullptr);
  // Destroys at once rather than at the end of a frame, so the next lines can see that the manager
  // has withdrawn from both places. The scene's manager pointer must not be used after this.
  world().DestroyImmediate(scene.manager->GetNode());
  EXPECT_EQ(LayerRoots::Source(), nullptr);
  EXPECT_EQ(UIManager::Instance(), nullptr);
}

TEST_F(LayerManagerTest, TemplateCopiesGoUnderALayerOrAParentWithTheirLoaderTaggedByTheTemplate) {
  Subtree window(world());
  engine::Node* copy = scene.manager->InstantiateSceneNodeInID(window.root, 1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), scene.roots[1]);
  EXPECT_NE(copy->Find("fx"), nullptr);
  ASSERT_NE(copy->GetComponent<UIAssetCom>(), nullptr);
  // This template has no loader, so the copy was given one, tagged with the template's node name.
  EXPECT_EQ(copy->GetComponent<UIAssetCom>()->TagName(), "panel");

  // Now the template brings a loader with a tag of its own. The copy must keep to one loader, and
  // the template's name replaces the tag it came with.
  window.root->AddComponent<UIAssetCom>()->SetTagName("template's own");
  engine::Node* other = scene.manager->InstantiateSceneNodeTrans(window.root, &scene.others->GetTransform());
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->Parent(), scene.others);
  EXPECT_EQ(other->GetComponents<UIAssetCom>().size(), 1u) << "a loader the copy brings is reused";
  EXPECT_EQ(other->GetComponent<UIAssetCom>()->TagName(), "panel");
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(LayerManagerTest, AMissingTemplateOrLayerRootGivesNoCopyAndIsLogged) {
  Subtree window(world());
  // The slot in the list remains, so layer 2 still passes the range check and has to be caught by
  // a second check on the root itself.
  world().DestroyImmediate(*scene.roots[2]);
  struct Case {
    const char* what;
    engine::Node* tmp;
    int layer;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"null template", nullptr, 0, "InstantiateSceneNodeInID: the template is null\n"},
      {"layer past the list", window.root, 3,
       "InstantiateSceneNodeInID: uirootlist has no entry 3 (it holds 3)"},
      {"negative layer", window.root, -1,
       "InstantiateSceneNodeInID: uirootlist has no entry -1 (it holds 3)"},
      {"destroyed layer root", window.root, 2, "InstantiateSceneNodeInID: the root of layer 2 is gone\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scene.manager->InstantiateSceneNodeInID(c.tmp, c.layer), nullptr) << c.what;
    EXPECT_TRUE(Logged(base::LogLevel::Error, c.line)) << c.what;
    EXPECT_EQ(ErrorCount(), 1u) << c.what;
    // Clearing the log after each case lets the count of 1 show that this case logged one error
    // and no more.
    log().Clear();
  }
  EXPECT_EQ(scene.manager->InstantiateSceneNodeTrans(nullptr, &scene.others->GetTransform()), nullptr);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "InstantiateSceneNodeTrans: the template is null\n"));
  // A refused call must not leave a half-made copy under the parent.
  EXPECT_EQ(scene.others->ChildCount(), 0u);
}

TEST_F(LayerManagerTest, OnlyLoadUIOnlySaysItIsNotSupported) {
  scene.manager->OnlyLoadUI("ui/panel");
  EXPECT_TRUE(Logged(base::LogLevel::Info, "OnlyLoadUI not support"));
}

TEST_F(LayerManagerTest, LayerComOffsetsFromTheOrdersItCollectedOnce) {
  Subtree panel(world());
  auto* layer = panel.root->AddComponent<LayerCom>();
  // The first call collects the orders 1, 2 and 5. Later calls add their offset to those, so
  // repeating 10 gives 11 again and not 21.
  layer->UpdateLayer(10);
  layer->UpdateLayer(10);
  EXPECT_EQ(panel.rootCanvas->SortingOrder(), 11) << "not cumulative";
  EXPECT_EQ(panel.hiddenCanvas->SortingOrder(), 15) << "inactive nodes are collected";
  EXPECT_EQ(panel.renderer->SortingOrder(), 12);

  auto* late = world().CreateNode("late", panel.root).AddComponent<engine::MeshRenderer>();
  // A second InitLayer does not collect again, so the late renderer is not picked up.
  layer->InitLayer();
  layer->fixed_layuer = true;
  // The fixed amount takes the place of the offset: 1 + 4 = 5, whatever is passed to UpdateLayer.
  layer->fixed_add_layuer = 4;
  layer->UpdateLayer(10);
  EXPECT_EQ(panel.rootCanvas->SortingOrder(), 5) << "fixed_layuer ignores the offset";
  EXPECT_EQ(late->SortingOrder(), 0) << "children added after the first collection stay out";
}

TEST_F(LayerManagerTest, UILayerComFollowsItsRootCanvasOnlyOnceItsOrderChanges) {
  engine::Node& host = world().CreateNode("host");
  // Holds the component back until RootCanvas is set, so that its first frame already has a canvas
  // to follow.
  host.SetActive(false);
  auto* renderer = world().CreateNode("fx", &host).AddComponent<engine::MeshRenderer>();
  renderer->SetSortingOrder(3);
  auto* follower = host.AddComponent<UILayerCom>();
  follower->RootCanvas = scene.roots[0]->GetComponent<engine::Canvas>();
  host.SetActive(true);
  Step(2);
  EXPECT_EQ(renderer->SortingOrder(), 3) << "the root's order 0 equals the initial last order";
  EXPECT_EQ(renderer->SortingLayerId(), engine::SortingLayers::kDefaultId);

  scene.roots[0]->GetComponent<engine::Canvas>()->SetSortingOrder(40);
  Step(1);
  // The renderer's own order 3 is added to the root's 40. The sorting layer is taken over in the
  // same step, which is why it was still the default before.
  EXPECT_EQ(renderer->SortingOrder(), 43);
  EXPECT_EQ(renderer->SortingLayerId(), scene.layerIds[0]);

  follower->EnableUpdate = false;
  // Following this change would give 53.
  scene.roots[0]->GetComponent<engine::Canvas>()->SetSortingOrder(50);
  Step(1);
  EXPECT_EQ(renderer->SortingOrder(), 43) << "without EnableUpdate it follows only at its first frame";
}

TEST_F(LayerManagerTest, UILayerSettingTakesItsOrderAtEachEnableAndZeroWhileDisabled) {
  // The layer has to be registered before the popup is enabled, since its canvas is expected to
  // end up in it by name.
  engine::SortingLayers::Add("Top");
  engine::Node& node = world().CreateRectNode("popup");
  auto* canvas = node.AddComponent<engine::Canvas>();
  node.SetActive(false);
  auto* setting = node.AddComponent<UILayerSetting>();
  setting->fixSortingOrder = 30;
  setting->set_sortingOrder(5);
  node.SetActive(true);
  EXPECT_TRUE(canvas->OverrideSorting());
  EXPECT_EQ(canvas->SortingLayerName(), "Top");
  // The fixed 30 and the set 5 add up to 35.
  EXPECT_EQ(canvas->SortingOrder(), 35);
  setting->set_sortingOrder(9);
  // The getter gives the new sum 30 + 9 at once, although the canvas still shows the old one.
  EXPECT_EQ(setting->sortingOrder(), 39);
  EXPECT_EQ(canvas->SortingOrder(), 35) << "a new order waits for the next enable";
  // Disables the component and not the node, so the canvas stays active and drops to order 0.
  setting->SetEnabled(false);
  EXPECT_EQ(canvas->SortingOrder(), 0);
  setting->SetEnabled(true);
  EXPECT_EQ(canvas->SortingOrder(), 39);
}

TEST_F(LayerManagerTest, UILayerSettingWithoutACanvasLogsItsNodeAndDoesNothing) {
  engine::Node& node = world().CreateRectNode("plain");
  // The node is active, so the component wakes and looks for its canvas during this call.
  node.AddComponent<UILayerSetting>();
  EXPECT_TRUE(Logged(base::LogLevel::Error, "plain has no engine.UI.Canvas"));
}

TEST_F(LayerManagerTest, RenderLayerPutsItsRendererAtItsOrderWhenEnabled) {
  engine::Node& node = world().CreateNode("sprite");
  auto* renderer = node.AddComponent<engine::SpriteRenderer>();
  node.SetActive(false);
  // The order is read on enable, so it has to be set while the node is still inactive.
  node.AddComponent<RenderLayer>()->layer = 12;
  node.SetActive(true);
  EXPECT_EQ(renderer->SortingOrder(), 12);
}

INSTANTIATE_TEST_SUITE_P(
    LayerManagerSlots, HotfixHookTest,
    ::testing::Values(HookCase{"UIManager", "__Hotfix0_AdjustRenderOrder", 99, Returns<int>([] {
                                 // Unhooked, a null root gives 0, so 99 can come only from the
                                 // replacement.
                                 return UIManager::AdjustRenderOrder(nullptr, 0, 0, false, false);
                               })},
                      HookCase{"UIManager", "__Hotfix0_InstantiateSceneNodeInID",
                               static_cast<engine::Node*>(nullptr), Returns<engine::Node*>([] {
                                 engine::World& world = engine::World::Current();
                                 auto* manager = world.CreateNode("m").AddComponent<UIManager>();
                                 // With a layer root in the list and a real template, the plain
                                 // call would return a copy. That makes the expected null a sign
                                 // that the replacement ran.
                                 manager->uirootlist.emplace_back(
                                     &world.CreateRectNode("root").GetTransform());
                                 return manager->InstantiateSceneNodeInID(&world.CreateNode("t"), 0);
                               })},
                      HookCase{"UILayerSetting", "__Hotfix0_get_sortingOrder", 7, Returns<int>([] {
                                 return engine::World::Current()
                                     .CreateRectNode("n")
                                     .AddComponent<UILayerSetting>()
                                     ->sortingOrder();
                               })}),
    [](const ::testing::TestParamInfo<HookCase>& info) {
      // Leaves out the two leading underscores, so that a name reads
      // "UIManager_Hotfix0_AdjustRenderOrder". The class name in front keeps equal slot names of
      // different classes apart.
      return std::string(info.param.className) + "_" + std::string(info.param.slotName).substr(2);
    });

}  // namespace
}  // namespace keel::test
