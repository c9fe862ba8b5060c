/*
 * Exercises the node tree of a live world: lookup by name and path, sibling order, reparenting,
 * scene membership, components and handles. Each test builds its own nodes through world(),
 * changes them and reads the result back; only the rect transform test steps frames, because it is
 * about components being started. Refused operations are checked by their return value or the
 * unchanged tree, together with the logged error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "Recorder.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace keel::test {
namespace {

using ::testing::ElementsAre;

class NodeTest : public EngineTest {
 protected:
  std::vector<std::string> Names(engine::Node& root, bool includeInactive) {
    std::vector<std::string> names;
    // Walk visits a node before its children, so the names come out in pre-order; with
    // includeInactive false it skips an inactive node and everything below it.
    root.Walk([&](engine::Node& n) { names.push_back(n.Name()); }, includeInactive);
    return names;
  }
  void ExpectNear(const engine::Vector3& a, const engine::Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
};

TEST_F(NodeTest, FindTakesTheFirstMatchPerLevelAndSeesInactiveChildren) {
  engine::Node& root = world().CreateNode("root");
  engine::Node& a1 = world().CreateNode("a", &root);
  engine::Node& a2 = world().CreateNode("a", &root);
  engine::Node& b = world().CreateNode("b", &a2);
  a1.SetActive(false);
  world().CreateNode("x", &a1);
  // Find goes through the direct children in sibling order and ignores the active flag, so the
  // inactive a1 wins over a2.
  EXPECT_EQ(root.Find("a"), &a1);
  EXPECT_EQ(root.Find("a/x"), a1.Find("x"));
  EXPECT_EQ(root.Find("a/b"), nullptr) << "only the first 'a' is searched";
  EXPECT_EQ(a2.Find("b"), &b);
  EXPECT_EQ(root.Find("missing/b"), nullptr);
  // Not every node on a path has to be active: a1 is switched off and still found below root,
  // whereas x, itself active but below a1, is not found by its bare name.
  EXPECT_EQ(world().FindNode("root/a"), &a1);
  EXPECT_EQ(world().FindNode("x"), nullptr) << "name lookups see active nodes only";
}

TEST_F(NodeTest, SiblingOrderAndPreOrderWalks) {
  engine::Node& root = world().CreateNode("root");
  for (const char* name : {"a", "b", "c"}) world().CreateNode(name, &root);
  world().CreateNode("a1", root.Find("a"));
  root.Find("c")->SetAsFirstSibling();
  EXPECT_THAT(Names(root, true), ElementsAre("root", "c", "a", "a1", "b"));
  root.Find("c")->SetAsLastSibling();
  // The line above turned c, a, b into a, b, c; this one makes it b, a, c.
  root.Find("b")->SetSiblingIndex(0);
  EXPECT_THAT(Names(root, true), ElementsAre("root", "b", "a", "a1", "c"));
  EXPECT_EQ(root.Find("a")->SiblingIndex(), 1);
  root.Find("a")->SetActive(false);
  EXPECT_THAT(Names(root, false), ElementsAre("root", "b", "c"));
}

TEST_F(NodeTest, ReparentingKeepsWorldOrLocalValues) {
  engine::Node& parent = world().CreateNode("parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  engine::Node& keepWorld = world().CreateNode("keepWorld");
  engine::Node& keepLocal = world().CreateNode("keepLocal");
  keepWorld.GetTransform().SetLocalPosition({1, 0, 0});
  keepLocal.GetTransform().SetLocalPosition({1, 0, 0});

  keepWorld.SetParent(&parent, true);
  keepLocal.SetParent(&parent, false);
  ExpectNear(keepWorld.GetTransform().Position(), {1, 0, 0});
  // The child had world scale 1, so under a parent of scale 2 its local scale must become 1 / 2.
  ExpectNear(keepWorld.GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});
  ExpectNear(keepLocal.GetTransform().LocalPosition(), {1, 0, 0});
  ExpectNear(keepLocal.GetTransform().Position(), {10, 2, 0});  // rotated by 90 degrees and scaled by 2
  ExpectNear(parent.GetTransform().InverseTransformPoint({10, 2, 0}), {1, 0, 0});
  EXPECT_EQ(world().ActiveScene().RootCount(), 1u);
}

TEST_F(NodeTest, ParentingUnderADescendantIsRefused) {
  engine::Node& root = world().CreateNode("root");
  engine::Node& child = world().CreateNode("child", &root);
  // Accepting this would close a loop in the tree, and a walk up or down it would never end.
  root.SetParent(&child);
  EXPECT_EQ(root.Parent(), nullptr);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "under itself or one of its descendants"));
}

TEST_F(NodeTest, ZeroScaleNeverProducesNaN) {
  engine::Node& parent = world().CreateNode("parent");
  parent.GetTransform().SetLocalScale({0, 1, 0});
  engine::Node& child = world().CreateNode("child");
  child.GetTransform().SetLocalPosition({3, 4, 5});
  // Keeping the world position means undoing a scale of 0 on x and z, where a plain division gives
  // infinity for 3 / 0 and NaN for 0 / 0.
  child.SetParent(&parent, true);
  const engine::Vector3 local = child.GetTransform().LocalPosition();
  EXPECT_FALSE(std::isnan(local.x) || std::isnan(local.y) || std::isnan(local.z));
  const engine::Vector3 p = parent.GetTransform().InverseTransformPoint({1, 1, 1});
  EXPECT_FALSE(std::isnan(p.x) || std::isinf(p.x));
}

TEST_F(NodeTest, EulerAnglesComeBackInZeroTo360) {
  engine::Node& node = world().CreateNode("n");
  node.GetTransform().SetLocalEulerAngles({0, 0, -90});
  EXPECT_NEAR(node.GetTransform().LocalEulerAngles().z, 270.0f, 1e-3f);
  node.GetTransform().SetLocalEulerAngles({0, 0, 450});
  EXPECT_NEAR(node.GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(NodeTest, KeptNodesMoveToTheKeptSceneWithTheirSubtree) {
  engine::Node& root = world().CreateNode("root");
  engine::Node& child = world().CreateNode("child", &root);
  // The call on the child moves the whole tree, root included, so the active scene is left without
  // roots.
  child.KeepAcrossSceneLoads();
  EXPECT_TRUE(root.IsKeptAcrossSceneLoads());
  EXPECT_EQ(child.GetScene(), &world().KeptScene());
  EXPECT_EQ(world().ActiveScene().RootCount(), 0u);
}

TEST_F(NodeTest, ComponentLookupsByTypeAndNameIncludeDerivedTypes) {
  engine::Node& root = world().CreateNode("root");
  engine::Node& stop = world().CreateNode("stop", &root);
  engine::Node& deep = world().CreateNode("deep", &stop);
  engine::Node& hidden = world().CreateNode("hidden", &root);
  hidden.SetActive(false);
  for (engine::Node* n : {&root, &stop, &deep, &hidden}) n->AddComponent<Recorder>();
  EXPECT_NE(root.GetComponent("Recorder"), nullptr);
  EXPECT_NE(root.GetComponent("keel.test.Recorder"), nullptr);
  EXPECT_EQ(root.GetComponent("engine.Component"), &root.GetTransform()) << "the transform comes first";
  // The search includes root itself, so root, stop and deep count; hidden is inactive and joins
  // only when true is passed.
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 3u);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 4u);
  EXPECT_EQ(root.AddComponent("NoSuchType"), nullptr);
  EXPECT_TRUE(
      Logged(base::LogLevel::Error, "Cannot add component 'NoSuchType' to node 'root': no such type"));
}

TEST_F(NodeTest, ARectTransformStartsLikeThePlainTransformItReplaces) {
  engine::Node& fresh = world().CreateRectNode("fresh");
  engine::Node& started = world().CreateNode("started");
  engine::Node& inactive = world().CreateNode("inactive");
  inactive.SetActive(false);
  inactive.MakeRect();
  Step();
  // This node's plain transform has already been through a frame, while the inactive one was
  // swapped before its first; both must end up started, like the node created as a rect.
  started.MakeRect();
  inactive.SetActive(true);
  Step();
  for (engine::Node* node : {&fresh, &started, &inactive}) {
    SCOPED_TRACE(node->Name());
    EXPECT_TRUE(node->GetRect()->IsStarted());
  }
}

TEST_F(NodeTest, HandlesReadNullOnceTheObjectIsGone) {
  engine::Node& node = world().CreateNode("n");
  // Refers to the component, not the node, so it goes null when MakeRect swaps the transform
  // although the node lives on.
  engine::Ref<engine::Transform> plain(node.GetTransform());
  node.MakeRect();
  EXPECT_TRUE(plain.IsNull()) << "the plain transform was replaced by a rect transform";
  engine::Ref<engine::Node> ref(node);
  engine::Ref<engine::Node> empty;
  // A handle that was never set is null too, but does not count as destroyed.
  EXPECT_FALSE(empty.WasDestroyed());
  EXPECT_EQ(ref.Get(), &node);
  world().DestroyImmediate(node);
  // The handle must notice at once, without a Step in between.
  EXPECT_TRUE(ref.IsNull());
  EXPECT_TRUE(ref.WasDestroyed());
  EXPECT_TRUE(ref == nullptr);
}

}  // namespace
}  // namespace keel::test
