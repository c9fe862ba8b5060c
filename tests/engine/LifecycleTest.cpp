/*
 * Pins down when components are woken, enabled, started, updated, disabled and destroyed, and in
 * which order. Components append tagged entries to a journal; a test changes nodes or flags, runs
 * frames with Step, and compares what Take returns with the exact expected sequence. Waking and
 * enabling happen inside the call that causes them, while starting waits for the next frame.
 * Destroy waits for the end of the frame, whereas DestroyImmediate acts within the call, even in
 * the middle of a pass.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Recorder.h"
#include "engine/Node.h"

namespace keel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each overrides one per-frame callback only, so the frame loop drops it from the other two.
class LateOnly : public engine::Component {
  KEEL_COMPONENT(LateOnly, engine::Component)

 public:
  // Used without a null check, so it must be set before the first frame; AddOnNewNode does this
  // straight after adding the component.
  Journal* journal = nullptr;

 protected:
  void OnLateUpdate() override { journal->push_back(Name() + ":late"); }
};
KEEL_REGISTER_COMPONENT(LateOnly, "test.LateOnly");

class FixedOnly : public engine::Component {
  KEEL_COMPONENT(FixedOnly, engine::Component)

 public:
  Journal* journal = nullptr;

 protected:
  void OnFixedStep() override { journal->push_back(Name() + ":fixed"); }
};
KEEL_REGISTER_COMPONENT(FixedOnly, "test.FixedOnly");

// Works for types with a public journal pointer. The component's name is set too, because their
// entries are built from it.
template <class T>
T* AddOnNewNode(engine::World& world, Journal& journal, const char* name) {
  T* c = world.CreateNode(name).AddComponent<T>();
  c->journal = &journal;
  c->SetName(name);
  return c;
}

class LifecycleTest : public EngineTest {
 protected:
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  // Empties the journal in place and returns its entries, so each expectation covers only what
  // happened since the last call. The recorders share this one object, so replacing the pointer
  // instead would cut them off from it.
  Journal Take() { return std::exchange(*journal, {}); }
};

TEST_F(LifecycleTest, AddOnActiveNodeWakesAndEnablesAtOnceAndStartsNextFrame) {
  engine::Node& node = world().CreateNode("n");
  AddRecorder(node, journal, "a");
  EXPECT_THAT(Take(), ElementsAre("a:wake", "a:enable"));
  Step();
  // The start comes in the same frame as the first update and just ahead of it, and is not
  // repeated in the next frame.
  EXPECT_THAT(Take(), ElementsAre("a:start", "a:update", "a:late"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:update", "a:late"));
}

TEST_F(LifecycleTest, AddOnInactiveNodeWaitsForFirstActivation) {
  engine::Node& parent = world().CreateNode("parent");
  engine::Node& child = world().CreateNode("child", &parent);
  parent.SetActive(false);
  AddRecorder(child, journal, "c");
  Step();
  EXPECT_THAT(Take(), IsEmpty());
  child.SetActive(false);
  // Waking needs every flag from the node up to the root: here the parent is on but the child is
  // off, and earlier it was the reverse.
  parent.SetActive(true);  // the child's own flag still holds it back
  EXPECT_THAT(Take(), IsEmpty());
  child.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("c:wake", "c:enable"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("c:start", "c:update", "c:late"));
}

TEST_F(LifecycleTest, DeactivatingAnAncestorDisablesAndReactivatingEnablesWithoutSecondWakeOrStart) {
  engine::Node& root = world().CreateNode("root");
  engine::Node& mid = world().CreateNode("mid", &root);
  AddRecorder(mid, journal, "m");
  Step();
  Take();
  root.SetActive(false);
  EXPECT_FALSE(mid.ActiveInHierarchy());
  // Deactivating an ancestor leaves the node's own flag alone, which is how reactivating the root
  // can restore it.
  EXPECT_TRUE(mid.ActiveSelf());
  Step();
  EXPECT_THAT(Take(), ElementsAre("m:disable"));
  root.SetActive(true);
  Step();
  EXPECT_THAT(Take(), ElementsAre("m:enable", "m:update", "m:late"));
}

TEST_F(LifecycleTest, DisabledComponentWakesButIsNotEnabledUntilSwitchedOn) {
  engine::Node& node = world().CreateNode("n");
  node.SetActive(false);
  Recorder* r = AddRecorder(node, journal, "r");
  // Disabled while the node is still inactive, so the component has not woken yet. Waking depends
  // on the node alone; enabling and starting also need the component's own switch.
  r->SetEnabled(false);
  node.SetActive(true);
  Step();
  EXPECT_THAT(Take(), ElementsAre("r:wake"));
  r->SetEnabled(true);
  Step();
  EXPECT_THAT(Take(), ElementsAre("r:enable", "r:start", "r:update", "r:late"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndDisablesBeforeDestroying) {
  engine::Node& node = world().CreateNode("n");
  Recorder* r = AddRecorder(node, journal, "r");
  engine::Ref<Recorder> ref(r);
  engine::Ref<engine::Node> nodeRef(node);
  Step();
  Take();
  world().Destroy(node);
  EXPECT_EQ(world().FindNode("n"), &node) << "still found until the end of the frame";
  // The doomed node still gets its update and late update in this frame, and only then is it
  // disabled and destroyed.
  Step();
  EXPECT_THAT(Take(), ElementsAre("r:update", "r:late", "r:disable", "r:destroy"));
  EXPECT_TRUE(ref.IsNull());
  // A reference can tell that its target was destroyed, beyond merely being null.
  EXPECT_TRUE(ref.WasDestroyed());
  EXPECT_TRUE(nodeRef.IsNull());
  EXPECT_EQ(world().FindNode("n"), nullptr);
}

TEST_F(LifecycleTest, DestroyFromInsideAnUpdateRunsTheRestOfTheFrame) {
  engine::Node& node = world().CreateNode("n");
  Recorder* a = AddRecorder(node, journal, "a");
  AddRecorder(node, journal, "b");
  // The destruction is queued, so b on the same node still gets its update and both get their late
  // updates. At the end of the frame both are disabled before either is destroyed.
  a->onUpdate = [this](Recorder& self) { world().Destroy(self.GetNode()); };
  Take();
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:start", "b:start", "a:update", "b:update", "a:late", "b:late",
                                  "a:disable", "b:disable", "a:destroy", "b:destroy"));
}

TEST_F(LifecycleTest, DestroyImmediateInsideOwnCallbackIsSafe) {
  engine::Node& node = world().CreateNode("n");
  Recorder* a = AddRecorder(node, journal, "a");
  engine::Ref<Recorder> ref(a);
  // Destroys the component whose callback is running. Its disable and destroy entries appear
  // within the update, no late update follows, and the node itself stays.
  a->onUpdate = [this](Recorder& self) { world().DestroyImmediate(self); };
  Take();
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:start", "a:update", "a:disable", "a:destroy"));
  EXPECT_TRUE(ref.IsNull());
  EXPECT_EQ(node.GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, ComponentsThatNeverWokeGetNoDestroyCallback) {
  engine::Node& node = world().CreateNode("n");
  node.SetActive(false);
  AddRecorder(node, journal, "r");
  // The recorder was added to an inactive node and never woke, so neither a disable nor a destroy
  // entry is due.
  world().Destroy(node);
  Step();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(LifecycleTest, DestroyingANodeDestroysItsSubtreeAndNodesAddedByCallbacks) {
  engine::Node& root = world().CreateNode("root");
  engine::Node& child = world().CreateNode("child", &root);
  Recorder* r = AddRecorder(root, journal, "root");
  AddRecorder(child, journal, "child");
  engine::Node* late = nullptr;
  // Adds a child to the root while the root is already being torn down. That node must go with the
  // rest and not survive under a destroyed parent.
  r->onDisable = [&](Recorder& self) { late = &world().CreateNode("late", &self.GetNode()); };
  engine::Ref<engine::Node> childRef(child);
  Step();
  Take();
  world().DestroyImmediate(root);
  // The whole subtree is disabled, parent first, before any part of it is destroyed.
  EXPECT_THAT(Take(), ElementsAre("root:disable", "child:disable", "root:destroy", "child:destroy"));
  EXPECT_TRUE(childRef.IsNull());
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(world().FindNode("late"), nullptr);
}

TEST_F(LifecycleTest, AThrowingCallbackIsLoggedAndTheOthersRun) {
  engine::Node& node = world().CreateNode("thrower");
  Recorder* a = AddRecorder(node, journal, "a");
  AddRecorder(node, journal, "b");
  a->throwOnStart = true;
  Take();
  Step();
  // The entry for a's start is written before it throws. The failure stops neither b's start nor
  // a's own updates in that frame.
  EXPECT_THAT(Take(), ElementsAre("a:start", "b:start", "a:update", "b:update", "a:late", "b:late"));
  EXPECT_TRUE(
      Logged(base::LogLevel::Error, "Recorder.OnStart of node 'thrower' failed: start failed on purpose"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsTheNextFrame) {
  engine::Node& node = world().CreateNode("n");
  Recorder* a = AddRecorder(node, journal, "a");
  a->onUpdate = [&](Recorder& self) {
    // The hook runs every frame, so this check keeps it to a single spawn.
    if (!self.GetNode().Find("spawned"))
      AddRecorder(world().CreateNode("spawned", &self.GetNode()), journal, "s");
  };
  Take();
  Step();
  // The spawned recorder wakes and is enabled inside a's update, but gets neither an update nor a
  // late update in that frame. Its start opens the next one.
  EXPECT_THAT(Take(), ElementsAre("a:start", "a:update", "s:wake", "s:enable", "a:late"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("s:start", "a:update", "s:update", "a:late", "s:late"));
}

TEST_F(LifecycleTest, EachPerFrameCallbackReachesExactlyTheComponentsThatOverrideIt) {
  LateOnly* first = AddOnNewNode<LateOnly>(world(), *journal, "l1");
  AddRecorder(world().CreateNode("u"), journal, "u");
  AddOnNewNode<FixedOnly>(world(), *journal, "f");
  AddOnNewNode<LateOnly>(world(), *journal, "l2");
  Step(2);  // the first frames drop what nobody overrides
  Take();
  Step();
  // The passes run one after another: fixed step, update, late update. Within each, components
  // follow creation order, so u's late entry falls between l1 and l2.
  EXPECT_THAT(Take(), ElementsAre("f:fixed", "u:update", "l1:late", "u:late", "l2:late"));
  world().DestroyImmediate(first->GetNode());
  AddOnNewNode<LateOnly>(world(), *journal, "l3");
  Step(2);
  // Two frames with one fixed step each. l1 is gone, and l3, created last, comes last.
  EXPECT_THAT(Take(), ElementsAre("f:fixed", "u:update", "u:late", "l2:late", "l3:late",  // l3 starts here
                                  "f:fixed", "u:update", "u:late", "l2:late", "l3:late"));
}

// Many leaving at once, some from inside the pass, while others pause and come back: each pass still
// reaches exactly the live, enabled components, in creation order.
TEST_F(LifecycleTest, PassesFollowComponentsThatLeavePauseAndReturnInNumbers) {
  std::vector<Recorder*> r;
  for (const char* tag : {"a", "b", "c", "d", "e", "f"})
    r.push_back(AddRecorder(world().CreateNode(tag), journal, tag));
  Step();
  bool destroyOthers = true;
  r[0]->onUpdate = [&](Recorder&) {
    // The exchange returns the old value and clears the flag, so the two nodes are destroyed in
    // the first update only. Afterwards r[2] and r[3] point at destroyed recorders and must not be
    // used.
    if (!std::exchange(destroyOthers, false)) return;
    world().DestroyImmediate(r[2]->GetNode());
    world().DestroyImmediate(r[3]->GetNode());
  };
  r[1]->SetEnabled(false);
  Take();
  Step();
  // c and d leave before their turn in the running pass, and e and f after them are still reached
  // once each. b is absent because it was disabled earlier; Take dropped that entry.
  EXPECT_THAT(Take(), ElementsAre("a:update", "c:disable", "c:destroy", "d:disable", "d:destroy", "e:update",
                                  "f:update", "a:late", "e:late", "f:late"));
  r[1]->SetEnabled(true);
  world().DestroyImmediate(r[5]->GetNode());
  AddRecorder(world().CreateNode("g"), journal, "g");
  // Discards the entries for b's enabling, f's removal and g's waking, leaving only the next frame
  // to compare.
  Take();
  Step();
  // b returns to its old place between a and e, not to the end, and is not started again.
  EXPECT_THAT(Take(), ElementsAre("g:start", "a:update", "b:update", "e:update", "g:update", "a:late",
                                  "b:late", "e:late", "g:late"));
}

TEST_F(LifecycleTest, ApplicationEventsReachEnabledComponents) {
  engine::Node& on = world().CreateNode("on");
  engine::Node& off = world().CreateNode("off");
  AddRecorder(on, journal, "on");
  AddRecorder(off, journal, "off");
  off.SetActive(false);
  Take();
  // The events are delivered inside these calls, with no frame in between. One call serves both
  // directions: true gives the pause entry and false the resume entry.
  world().App().RaisePause(true);
  world().App().RaisePause(false);
  world().App().RaiseQuit();
  EXPECT_THAT(Take(), ElementsAre("on:pause", "on:resume", "on:quit"));
}

}  // namespace
}  // namespace keel::test
