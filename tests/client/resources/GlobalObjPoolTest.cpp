/*
 * Drives the object pool through its whole cycle: a template is registered under a key, instances
 * are copied from it or taken from the free list, and recycling parks them under an inactive
 * holder node named after the key. The tests read the pool's own lists to see that an instance is
 * either in use or free, and that destroyed ones leave the records. The table of refusals checks
 * that bad calls are logged and leave those lists alone. The last test covers how a pool wakes and
 * which one becomes the shared instance.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClientStatics.h"
#include "client/resources/GlobalObjPool.h"
#include "client/resources/GlobalObjPoolInst.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace keel::test {
namespace {

using engine::Node;
using engine::Transform;

// Sets up one pool with one template, "fx/bullet". The nodes are initialised as members before the
// constructor body runs, so the template exists when it is registered.
class GlobalObjPoolTest : public ClientTest {
 protected:
  GlobalObjPoolTest() {
    // The template gets a child so that a test can tell a copy of the whole tree from a copy of
    // the top node alone.
    world().CreateNode("Spark", &bullet);
    pool = world().CreateNode("Pool").AddComponent<GlobalObjPool>();
    pool->AddTemplate("fx/bullet", &bullet.GetTransform());
  }

  Transform* Get(Node& parent) { return pool->GetInst("fx/bullet", &parent.GetTransform()); }
  // Under a parent of its own: a parent that holds a node named like the template gets that node back.
  Transform* Get() { return Get(world().CreateNode("Slot", &layer)); }
  // The lists are keyed by the template's instance id, not by the string key. Indexing creates an
  // empty list when there is none, so the count is 0 rather than an error.
  std::size_t InUse() { return pool->_usingList[bullet.GetTransform().InstanceId()].size(); }
  std::size_t Free() { return pool->_freeList[bullet.GetTransform().InstanceId()].size(); }
  // Throws when the key has no holder, so call it only while the template is registered.
  Node& Holder() { return pool->_freeInstRoot.at("fx/bullet")->GetNode(); }

  Node& bullet = world().CreateNode("Bullet");
  Node& layer = world().CreateNode("Layer");
  GlobalObjPool* pool = nullptr;
};

TEST_F(GlobalObjPoolTest, ARecycledInstanceComesBackResetUnderItsNewParent) {
  Transform* first = Get();
  Transform* second = Get();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->GetNode().Name(), "Bullet") << "named like the template, without a suffix";
  EXPECT_NE(first->GetNode().GetComponent<GlobalObjPoolInst>(), nullptr);
  EXPECT_NE(first->GetNode().Find("Spark"), nullptr);
  EXPECT_EQ(InUse(), 2u);

  // Position, scale and rotation are all moved away from their defaults, so the checks after the
  // second Get prove a reset of each one.
  first->SetLocalPosition({3, 4, 5});
  first->SetLocalScale({2, 2, 2});
  first->SetLocalEulerAngles({0, 0, 90});
  pool->RecycleInst(first);
  EXPECT_FALSE(first->GetNode().ActiveSelf());
  EXPECT_EQ(first->GetNode().Parent(), &Holder());
  EXPECT_EQ(Holder().Name(), "fx/bullet");
  EXPECT_FALSE(Holder().ActiveSelf());
  EXPECT_EQ(Holder().Parent(), &pool->GetNode());
  EXPECT_EQ(first->LocalPosition().x, 3) << "the holder keeps the local placement";
  EXPECT_EQ(InUse(), 1u);
  EXPECT_EQ(Free(), 1u);

  Node& other = world().CreateNode("Other");
  // "Other" has no child named "Bullet", so the request goes to the free list and must bring back
  // the same transform.
  Transform* again = Get(other);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->GetNode().ActiveSelf());
  EXPECT_EQ(again->GetNode().Parent(), &other);
  EXPECT_EQ(again->LocalPosition().x, 0);
  EXPECT_EQ(again->LocalScale().y, 1);
  EXPECT_NEAR(again->LocalEulerAngles().z, 0, 1e-4);
  EXPECT_EQ(InUse(), 2u);
  EXPECT_EQ(Free(), 0u);
}

// GetInst looks for a child with the template's name before it touches the pool. The node found
// keeps its position and isn't counted as in use.
TEST_F(GlobalObjPoolTest, AChildNamedLikeTheTemplateIsReturnedAsItIs) {
  Node& existing = world().CreateNode("Bullet", &layer);
  existing.GetTransform().SetLocalPosition({7, 0, 0});
  EXPECT_EQ(Get(layer), &existing.GetTransform());
  EXPECT_EQ(existing.GetTransform().LocalPosition().x, 7);
  EXPECT_EQ(InUse(), 0u);
  EXPECT_EQ(layer.ChildCount(), 1u);
}

TEST_F(GlobalObjPoolTest, RecyclingTwiceNeverHandsOneInstanceToTwoUsers) {
  Transform* inst = Get();
  pool->RecycleInst(inst);
  pool->RecycleInst(inst);
  EXPECT_TRUE(Logged(base::LogLevel::Warning, "RecycleInst: Bullet is free already"));
  EXPECT_EQ(Free(), 1u);

  // One free entry can serve one request. Had the second recycle added another entry, both calls
  // would return the same transform and two users would move one node.
  Transform* first = Get();
  Transform* second = Get();
  EXPECT_EQ(first, inst);
  EXPECT_NE(second, inst);
}

TEST_F(GlobalObjPoolTest, ADestroyedFreeInstanceLeavesTheFreeList) {
  Transform* inst = Get();
  // The id is read while the instance is alive; after the step the pointer must not be followed
  // any more.
  const std::uint64_t id = inst->InstanceId();
  pool->RecycleInst(inst);
  world().Destroy(inst->GetNode());
  // Destroy takes effect with the frame, so the lists are checked after a step.
  Step();
  EXPECT_EQ(Free(), 0u);
  EXPECT_FALSE(pool->_allInst.contains(id));

  Transform* next = Get();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->InstanceId(), id);
  EXPECT_EQ(InUse(), 1u);
}

TEST_F(GlobalObjPoolTest, ADestroyedInstanceInUseIsForgotten) {
  Transform* inst = Get();
  const std::uint64_t id = inst->InstanceId();
  // This destroys inside the call, so the pool must have dropped the instance without a step.
  world().DestroyImmediate(inst->GetNode());
  EXPECT_EQ(InUse(), 0u);
  EXPECT_FALSE(pool->_allInst.contains(id));
}

TEST_F(GlobalObjPoolTest, RecycleAllFreesEveryInstanceInUse) {
  // With nothing in use the call does nothing; the three instances made next then move over
  // together, from 3 in use and 0 free to 0 and 3.
  pool->RecycleAll("fx/bullet");
  EXPECT_EQ(Free(), 0u);
  for (int i = 0; i < 3; ++i) Get();
  pool->RecycleAll("fx/bullet");
  EXPECT_EQ(InUse(), 0u);
  EXPECT_EQ(Free(), 3u);
  EXPECT_EQ(Holder().ChildCount(), 3u);
}

TEST_F(GlobalObjPoolTest, RecycleInstInChildrenRecyclesEveryMarkedNodeBelowTheRoot) {
  Node& deep = world().CreateNode("Deep", &layer);
  // One instance hangs directly under the layer and one below an inactive node, which a walk over
  // active nodes alone would miss.
  deep.SetActive(false);
  Transform* top = Get(layer);
  Transform* inner = Get(deep);
  Node& stranger = world().CreateNode("Stranger", &layer);

  pool->RecycleInstInChildren(&layer.GetTransform());
  EXPECT_EQ(top->GetNode().Parent(), &Holder());
  EXPECT_EQ(inner->GetNode().Parent(), &Holder()) << "inactive nodes included";
  EXPECT_EQ(stranger.Parent(), &layer);
  // This zero is also the precondition of the second half, where the walk has to be skipped.
  EXPECT_EQ(InUse(), 0u);

  // With nothing in use the walk is skipped, so a marked copy the pool never made is not reported.
  world().CreateNode("Copy", &layer).AddComponent<GlobalObjPoolInst>();
  pool->RecycleInstInChildren(&layer.GetTransform());
  EXPECT_FALSE(Logged(base::LogLevel::Error, "Missing template for Copy!"));
}

TEST_F(GlobalObjPoolTest, ARemovedTemplateComesBackWithANewHolder) {
  Transform* inUse = Get();
  Transform* free = Get();
  pool->RecycleInst(free);
  // The reference can still tell that its node was destroyed, which a raw pointer could not.
  const engine::Ref<Node> oldHolder = &Holder();

  pool->RemoveTemplate("fx/bullet");
  Step();
  EXPECT_TRUE(oldHolder.WasDestroyed()) << "with the free instances under it";
  // The direct parent is the "Slot" node that Get made, so the layer is two levels up.
  EXPECT_EQ(inUse->GetNode().Parent()->Parent(), &layer) << "instances in use stay in the scene";
  pool->RecycleInst(inUse);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Missing template for Bullet!"));

  pool->AddTemplate("fx/bullet", &bullet.GetTransform());
  Transform* fresh = Get();
  ASSERT_NE(fresh, nullptr);
  // Recycling the old instance was refused while its template was gone, so it never reached a free
  // list and the new template has to make a copy.
  EXPECT_NE(fresh, inUse);
  pool->RecycleInst(fresh);
  EXPECT_EQ(fresh->GetNode().Parent(), &Holder());
  EXPECT_NE(&Holder(), oldHolder.Get());
}

// One refused call: the action, and the exact error text it must log. The actions capture nothing,
// which lets the lambdas convert to plain function pointers.
struct RefusalCase {
  const char* name;
  void (*act)(GlobalObjPool& pool, Node& foreign);
  const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class GlobalObjPoolRefusalTest : public GlobalObjPoolTest,
                                 public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(GlobalObjPoolRefusalTest, IsLoggedAndChangesNothing) {
  Node& foreign = world().CreateNode("Foreign");
  // One instance is taken first, so the expected counts of 1 in use, 0 free and 1 template would
  // show a change in either direction.
  Get(layer);
  GetParam().act(*pool, foreign);
  EXPECT_TRUE(Logged(base::LogLevel::Error, GetParam().message)) << GetParam().message;
  EXPECT_EQ(InUse(), 1u);
  EXPECT_EQ(Free(), 0u);
  EXPECT_EQ(pool->_templates.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, GlobalObjPoolRefusalTest,
    ::testing::Values(
        RefusalCase{
            "UnknownKey",
            [](GlobalObjPool& p, Node& n) { EXPECT_EQ(p.GetInst("fx/none", &n.GetTransform()), nullptr); },
            "Missing key: fx/none!"},
        RefusalCase{"DuplicatedKey",
                    [](GlobalObjPool& p, Node& n) { p.AddTemplate("fx/bullet", &n.GetTransform()); },
                    "Duplicated key: fx/bullet! Abort!"},
        RefusalCase{"ForeignNode", [](GlobalObjPool& p, Node& n) { p.RecycleInst(&n.GetTransform()); },
                    "Missing template for Foreign!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientTest, APoolAddsItsSceneTemplatesWhenItWakesAndASecondIsNotRegistered) {
  Node& shell = world().CreateNode("Shell");
  auto makePool = [&](const char* name) {
    Node& node = world().CreateNode(name);
    // The pool reads its template list when it wakes, so the node stays inactive until the list is
    // filled. Activating it earlier would find the list empty.
    node.SetActive(false);
    auto* made = node.AddComponent<GlobalObjPool>();
    made->templateList.push_back({"fx/shell", &shell.GetTransform()});
    // An entry without a transform is dropped on waking and must not leave a key behind.
    made->templateList.push_back({"fx/empty", nullptr});
    node.SetActive(true);
    return made;
  };
  GlobalObjPool* first = makePool("First");
  EXPECT_EQ(GlobalObjPool::Instance(), first);
  EXPECT_TRUE(first->templateList.empty());
  EXPECT_TRUE(first->_templates.contains("fx/shell"));
  EXPECT_FALSE(first->_templates.contains("fx/empty"));

  GlobalObjPool* second = makePool("Second");
  EXPECT_EQ(GlobalObjPool::Instance(), first);
  EXPECT_TRUE(Logged(base::LogLevel::Error,
                     "[Singleton] Trying to instantiate a second instance of singleton class GlobalObjPool"));
  EXPECT_TRUE(second->_templates.contains("fx/shell")) << "it still prepares its own templates";

  // The second pool is still alive at this point, yet it doesn't move up when the registered one
  // goes.
  world().DestroyImmediate(first->GetNode());
  EXPECT_FALSE(GlobalObjPool::IsInitialized()) << "a refused pool never becomes the instance";
}

}  // namespace
}  // namespace keel::test
