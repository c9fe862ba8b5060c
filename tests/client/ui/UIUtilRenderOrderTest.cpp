/*
 * Checks the UIUtil calls that change sorting order, sorting layer and visibility across a whole
 * subtree. Subtree builds canvases and mesh renderers with the orders 1 to 4, so each item can be
 * recognised in the result. The tests apply a call to its root and compare the four values as one
 * list. Other tests cover null roots, nodes with a RenderCollector and the hotfix slot of
 * AdjustRenderOrder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClientStatics.h"
#include "HotfixCases.h"
#include "OnlyError.h"
#include "client/ui/LayerCom.h"
#include "client/ui/RenderCollector.h"
#include "client/ui/UIUtil.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SortingLayers.h"

namespace keel::test {
namespace {

// A template's subtree: panel (canvas at order 1) / layered (LayerCom, canvas 2) / mesh (renderer 3), and
// panel / hidden (inactive, renderer 4), under a parent with a sibling after it.
struct Subtree {
  // The sibling "after" is created behind panel so that panel does not start as the last child;
  // otherwise a move to the end could not be seen. Orders are set one by one because the tests
  // work from these starting values.
  explicit Subtree(engine::World& world) {
    parent = &world.CreateRectNode("screen");
    engine::Node& top = world.CreateRectNode("panel", parent);
    world.CreateRectNode("after", parent);
    panelCanvas = top.AddComponent<engine::Canvas>();
    panelCanvas->SetSortingOrder(1);
    engine::Node& layered = world.CreateRectNode("layered", &top);
    layered.AddComponent<LayerCom>();
    layeredCanvas = layered.AddComponent<engine::Canvas>();
    layeredCanvas->SetSortingOrder(2);
    mesh = world.CreateNode("mesh", &layered).AddComponent<engine::MeshRenderer>();
    mesh->SetSortingOrder(3);
    engine::Node& hidden = world.CreateNode("hidden", &top);
    hidden.SetActive(false);
    hiddenMesh = hidden.AddComponent<engine::MeshRenderer>();
    hiddenMesh->SetSortingOrder(4);
    root = &top.GetTransform();
  }

  // The list order is panel canvas, layered canvas, mesh, hidden mesh. The expected lists in the
  // tests follow it, and LayerIds uses the same order.
  std::vector<int> Orders() const {
    return {panelCanvas->SortingOrder(), layeredCanvas->SortingOrder(), mesh->SortingOrder(),
            hiddenMesh->SortingOrder()};
  }
  std::vector<int> LayerIds() const {
    return {panelCanvas->SortingLayerId(), layeredCanvas->SortingLayerId(), mesh->SortingLayerId(),
            hiddenMesh->SortingLayerId()};
  }

  // These pointers do not own anything. The nodes belong to the world passed in and stay there
  // after the Subtree object is gone.
  engine::Node* parent = nullptr;
  engine::Transform* root = nullptr;
  engine::Canvas* panelCanvas = nullptr;
  engine::Canvas* layeredCanvas = nullptr;
  engine::MeshRenderer* mesh = nullptr;
  engine::MeshRenderer* hiddenMesh = nullptr;
};

class UIUtilRenderOrderTest : public ClientTest {
 protected:
  std::string OnlyError() { return TakeOnlyError(log()); }
};

// Set writes one order to every item. Add shifts by an amount but skips the canvas on the LayerCom
// node, which stays at 2 while the mesh below it goes from 3 to 13. Adjust shifts that canvas as
// well, from 2 to 12, and answers the largest resulting order.
TEST_F(UIUtilRenderOrderTest, OrdersAreSetShiftedOrOffsetOverTheSubtree) {
  struct Case {
    const char* name;
    std::function<int(engine::Transform*)> call;  // answers the method's result, 0 for none
    std::vector<int> orders;                      // panel canvas, layered canvas, mesh, hidden mesh
    int answer;
  };
  // The lambdas for calls without a result use the comma operator to answer 0, so they fit the
  // same function type as those around AdjustRenderOrder.
  const std::vector<Case> cases = {
      {"set, active items only",
       [](engine::Transform* r) { return UIUtil::SetRenderOrder(r, 5, false), 0; },
       {5, 5, 5, 4},
       0},
      {"set, inactive too",
       [](engine::Transform* r) { return UIUtil::SetRenderOrder(r, 5, true), 0; },
       {5, 5, 5, 5},
       0},
      {"add leaves a layer's canvases but shifts its renderers",
       [](engine::Transform* r) { return UIUtil::AddRenderOrder(r, 10, true), 0; },
       {11, 2, 13, 14},
       0},
      {"add, active renderers only",
       [](engine::Transform* r) { return UIUtil::AddRenderOrder(r, 10, false), 0; },
       {11, 2, 13, 4},
       0},
      {"adjust answers the largest order",
       [](engine::Transform* r) { return UIUtil::AdjustRenderOrder(r, 0, 10, true, false); },
       {11, 12, 13, 14},
       14},
      {"adjust twice adds the offset twice",
       [](engine::Transform* r) {
         // The offset is applied to the current order and not to a remembered one, so 1 becomes 11
         // and then 21.
         UIUtil::AdjustRenderOrder(r, 0, 10, true, false);
         return UIUtil::AdjustRenderOrder(r, 0, 10, true, false);
       },
       {21, 22, 23, 24},
       24},
      {"adjust, active items only",
       [](engine::Transform* r) { return UIUtil::AdjustRenderOrder(r, 0, 10, false, false); },
       {11, 12, 13, 4},
       13},
      {"adjust answers at least 0",
       [](engine::Transform* r) { return UIUtil::AdjustRenderOrder(r, 0, -50, true, false); },
       {-49, -48, -47, -46},
       0},
  };
  for (const Case& c : cases) {
    // Each row gets a new tree, since the calls change the orders for good and a shared tree would
    // carry one row's result into the next.
    Subtree tree(world());
    EXPECT_EQ(c.call(tree.root), c.answer) << c.name;
    EXPECT_EQ(tree.Orders(), c.orders) << c.name;
    EXPECT_EQ(ErrorCount(), 0u) << c.name;
  }
}

// The second argument is the sorting layer id, and the last one asks for the root to be moved
// behind its siblings. An offset of 0 keeps the orders out of this test.
TEST_F(UIUtilRenderOrderTest, AdjustMovesIntoTheGivenSortingLayerAndTheRootLastWhenAsked) {
  const int top = *engine::SortingLayers::Add("Top");
  Subtree tree(world());
  UIUtil::AdjustRenderOrder(tree.root, top, 0, true, true);
  EXPECT_EQ(tree.LayerIds(), (std::vector<int>{top, top, top, top}));
  EXPECT_EQ(tree.parent->Child(tree.parent->ChildCount() - 1), &tree.root->GetNode());

  // Inactive items are left out this time, so the hidden mesh keeps the layer from the call before
  // while the other three go to 0.
  UIUtil::AdjustRenderOrder(tree.root, -3, 0, false, false);
  EXPECT_EQ(tree.LayerIds(), (std::vector<int>{0, 0, 0, top})) << "a negative id is the first layer";

  engine::Node& empty = world().CreateRectNode("empty", tree.parent);
  // Another sibling is added after "empty", so that node is no longer last and the move below has
  // something to do.
  world().CreateRectNode("last", tree.parent);
  // With no canvas or renderer to look at, the largest order is answered as 0, yet the move still
  // happens.
  EXPECT_EQ(UIUtil::AdjustRenderOrder(&empty.GetTransform(), top, 10, true, true), 0);
  EXPECT_EQ(tree.parent->Child(tree.parent->ChildCount() - 1), &empty) << "moved even without items";
}

// The layer is given by name here. With false the hidden mesh keeps layer 0.
TEST_F(UIUtilRenderOrderTest, SetRenderLayerNamesTheLayerOnceForEveryItem) {
  const int top = *engine::SortingLayers::Add("Top");
  Subtree tree(world());
  UIUtil::SetRenderLayer(tree.root, "Top", false);
  EXPECT_EQ(tree.LayerIds(), (std::vector<int>{top, top, top, 0}));
  // An unknown name changes nothing: the ids afterwards are those from the first call, even though
  // inactive items were included this time.
  UIUtil::SetRenderLayer(tree.root, "Nowhere", true);
  EXPECT_EQ(OnlyError(), "UIUtil.SetRenderLayer no sorting layer is named \"Nowhere\"\n")
      << "one line for the call, not one per item";
  EXPECT_EQ(tree.LayerIds(), (std::vector<int>{top, top, top, 0}));
}

// AddLayer puts a LayerCom on the root if there is none, and inactive items as well as those under
// the nested LayerCom are shifted too.
TEST_F(UIUtilRenderOrderTest, AddLayerOffsetsFromTheOrdersCollectedTheFirstTime) {
  Subtree tree(world());
  UIUtil::AddLayer(tree.root, 5);
  ASSERT_NE(tree.root->GetNode().GetComponent<LayerCom>(), nullptr) << "added when missing";
  EXPECT_EQ(tree.Orders(), (std::vector<int>{6, 7, 8, 9}));
  // The starting orders 1 to 4 are the base again, which gives 3 to 6. Adding to the current 6 to
  // 9 would give 8 to 11.
  UIUtil::AddLayer(tree.root, 2);
  EXPECT_EQ(tree.Orders(), (std::vector<int>{3, 4, 5, 6})) << "not cumulative";
  EXPECT_EQ(ErrorCount(), 0u);
}

// Five of the methods log a line under their own name. AddLayer's line comes from the component
// fetch it uses, which is why it names LayerCom and an empty path.
TEST_F(UIUtilRenderOrderTest, ANullRootIsLoggedAndAnsweredWithTheNeutralValue) {
  struct Case {
    const char* name;
    std::function<int()> call;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"SetRenderOrder", [] { return UIUtil::SetRenderOrder(nullptr, 1, true), 0; },
       "UIUtil.SetRenderOrder root is null\n"},
      {"SetRenderLayer", [] { return UIUtil::SetRenderLayer(nullptr, "Default", true), 0; },
       "UIUtil.SetRenderLayer root is null\n"},
      {"AdjustRenderOrder", [] { return UIUtil::AdjustRenderOrder(nullptr, 0, 10, true, true); },
       "UIUtil.AdjustRenderOrder root is null\n"},
      {"AddRenderOrder", [] { return UIUtil::AddRenderOrder(nullptr, 1, true), 0; },
       "UIUtil.AddRenderOrder root is null\n"},
      {"AddLayer", [] { return UIUtil::AddLayer(nullptr, 1), 0; },
       "UIUtil.GetComponent transform is null, Component:LayerCom, path: \n"},
      {"SetGoOrCanvasActive", [] { return UIUtil::SetGoOrCanvasActive(nullptr, true), 0; },
       "UIUtil.SetGoOrCanvasActive go is null\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(), 0) << c.name;
    EXPECT_EQ(OnlyError(), c.message) << c.name;
  }
}

// A node whose RenderCollector lists a canvas is hidden by disabling that canvas, while the node
// stays active. Without a collector the node itself is switched off and its canvas stays enabled,
// so drawsAfter stands for the canvas's own flag and not for what can be seen.
TEST_F(UIUtilRenderOrderTest, ACollectedTemplateStopsDrawingButStaysActive) {
  struct Case {
    const char* name;
    bool collected;
    bool activeBefore;
    bool show;
    bool activeAfter;
    bool drawsAfter;
  };
  const std::vector<Case> cases = {
      {"hide collected", true, true, false, true, false},
      {"show collected", true, false, true, true, true},
      {"hide plain", false, true, false, false, true},
      {"show plain", false, false, true, true, true},
  };
  for (const Case& c : cases) {
    engine::Node& node = world().CreateRectNode(c.name);
    auto* canvas = node.AddComponent<engine::Canvas>();
    if (c.collected) {
      auto* collector = node.AddComponent<RenderCollector>();
      collector->canvases.push_back({canvas, 0, ""});
      // The canvas starts in the opposite state to the one requested, so the expected value can
      // only come from the call.
      canvas->SetEnabled(!c.show);
    }
    // In the "show collected" row the node starts inactive, so showing must activate the node as
    // well as enable its canvas.
    node.SetActive(c.activeBefore);
    UIUtil::SetGoOrCanvasActive(&node, c.show);
    EXPECT_EQ(node.ActiveSelf(), c.activeAfter) << c.name;
    EXPECT_EQ(canvas->Enabled(), c.drawsAfter) << c.name;
  }
  EXPECT_EQ(ErrorCount(), 0u);
}

// Without the slot a null root is answered with 0, so 77 can be told apart from the ordinary
// result.
INSTANTIATE_TEST_SUITE_P(UIUtilRenderOrderSlots, HotfixHookTest,
                         ::testing::Values(HookCase{
                             "UIUtil", "__Hotfix0_AdjustRenderOrder", 77, Returns<int>([] {
                               return UIUtil::AdjustRenderOrder(nullptr, 0, 1, true, false);
                             })}),
                         HookCaseName);

}  // namespace
}  // namespace keel::test
