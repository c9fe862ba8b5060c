/*
 * Checks that copying a node tree, or building one from a template, gives an independent tree with
 * its references, local values and flags in place. The fixture builds one small tree whose
 * components point at each other and at a node outside it, then clears the journal so that only
 * the copies' callbacks are read. Instantiate is given a live node, content parsed from scene
 * text, or a template with a builder function. In each case fields are filled in before any
 * component wakes, and only the root is renamed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "FieldSamples.h"
#include "Recorder.h"
#include "engine/Instantiate.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/SceneFile.h"
#include "engine/Template.h"
#include "engine/Transform.h"

namespace keel::test {
namespace {

using base::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Level
//   Enemy          Sample (refs in and out), Watcher "enemy"
//     Gun (rect)   Watcher "gun"
//     Hidden       inactive, Watcher "hidden"
// Outside          Sample
class InstantiateTest : public EngineTest {
 protected:
  // Creates each parent before its children. The members are references initialised in the order
  // they are declared below, whatever the order of this list, so level and enemy must stay
  // declared ahead of the nodes placed under them.
  InstantiateTest()
      : level(world().CreateNode("Level")),
        enemy(world().CreateNode("Enemy", &level)),
        gun(world().CreateRectNode("Gun", &enemy)),
        hidden(world().CreateNode("Hidden", &enemy)),
        outside(world().CreateNode("Outside")) {
    // The journal is static and has to be in place before the first watcher is added, since a
    // component added to an active node wakes at once.
    Watcher::journal = journal;
    level.GetTransform().SetLocalPosition({100, 0, 0});
    enemy.GetTransform().SetLocalPosition({1, 2, 3});
    enemy.GetTransform().SetLocalEulerAngles({0, 0, 45});
    enemy.GetTransform().SetLocalScale({2, 1, 1});
    gun.GetRect()->SetAnchorMax({1, 1});
    gun.GetTransform().SetLocalPosition({0, 0, -3});
    // Set after the local position: it governs the place within the parent's plane, and the z of
    // -3 set just before remains.
    gun.GetRect()->SetAnchoredPosition({7, 8});
    // Switched off before its watcher is added, so neither that watcher nor its copies under an
    // inactive node wake.
    hidden.SetActive(false);

    outsideSample = outside.AddComponent<Sample>();
    sample = enemy.AddComponent<Sample>();
    sample->i32 = 42;
    sample->node = &gun;
    sample->other = outsideSample;
    sample->transform = &gun.GetTransform();
    // One reference into the tree and one out of it, both held inside records in a list, to show
    // that copying follows references there too.
    sample->outlets = {{"gun", "", engine::Ref<engine::Object>(&gun)},
                       {"outside", "", engine::Ref<engine::Object>(&outside)}};
    enemyWatcher = AddWatcher(enemy, "enemy", &gun);
    gunWatcher = AddWatcher(gun, "gun", &enemy);
    // The two watchers point at each other, so no copying order could have both targets ready
    // beforehand; references have to be resolved once both copies exist.
    enemyWatcher->peer = gunWatcher;
    gunWatcher->peer = enemyWatcher;
    AddWatcher(hidden, "hidden", &enemy);
    // Drops what the watchers wrote while being added, before their labels and targets were set.
    journal->clear();
  }
  // The static pointer would otherwise carry this test's journal into the next one.
  ~InstantiateTest() override { Watcher::journal.reset(); }

  Watcher* AddWatcher(engine::Node& node, const std::string& label, engine::Node* target) {
    Watcher* w = node.AddComponent<Watcher>();
    w->label = label;
    w->target = target;
    return w;
  }

  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  engine::Node& level;
  engine::Node& enemy;
  engine::Node& gun;
  engine::Node& hidden;
  engine::Node& outside;
  Sample* sample = nullptr;
  Sample* outsideSample = nullptr;
  Watcher* enemyWatcher = nullptr;
  Watcher* gunWatcher = nullptr;
};

TEST_F(InstantiateTest, CopiesRemapReferencesInsideTheCopyAndKeepThoseOutside) {
  engine::Node* copy = engine::Instantiate(enemy, &level);
  ASSERT_NE(copy, nullptr);
  engine::Node* copyGun = copy->Find("Gun");
  ASSERT_NE(copyGun, nullptr);
  // Rules out a lookup that returns the original, which would make the comparisons below
  // meaningless.
  ASSERT_NE(copyGun, &gun);

  const Sample& s = *copy->GetComponent<Sample>();
  EXPECT_NE(&s, sample);
  EXPECT_EQ(s.i32, 42);
  EXPECT_EQ(s.node.Get(), copyGun);
  EXPECT_EQ(s.transform.Get(), &copyGun->GetTransform());
  EXPECT_EQ(s.other.Get(), outsideSample) << "outside the copied tree: kept";
  ASSERT_EQ(s.outlets.size(), 2u);
  EXPECT_EQ(s.outlets[0].Object.Get(), copyGun) << "inside records too";
  EXPECT_EQ(s.outlets[1].Object.Get(), &outside);

  const Watcher& w = *copy->GetComponent<Watcher>();
  EXPECT_EQ(w.peer.Get(), copyGun->GetComponent<Watcher>());
  // The gun's watcher pointed up at the tree's root, so its copy must point at the copied root.
  EXPECT_EQ(copyGun->GetComponent<Watcher>()->target.Get(), copy);
  EXPECT_EQ(copy->Find("Hidden")->GetComponent<Watcher>()->target.Get(), copy);

  EXPECT_EQ(sample->node.Get(), &gun) << "the original is untouched";
  EXPECT_EQ(enemyWatcher->peer.Get(), gunWatcher);
}

TEST_F(InstantiateTest, ActiveCopiesWakeInsideTheCallWithFieldsSetAndTheRootRenamed) {
  engine::Instantiate(enemy, &level);
  // The enemy's watcher already sees its peer's label although that peer wakes later, so the whole
  // tree's fields are set before the first wake. The root's new name is visible by then as well.
  // Each component is enabled right after it wakes.
  EXPECT_THAT(*journal, ElementsAre("enemy:wake target=Gun peer=gun", "enemy:enable",
                                    "gun:wake target=Enemy(Clone) peer=enemy", "gun:enable"))
      << "the hidden copy stays asleep";

  journal->clear();
  enemy.SetActive(false);
  // A copy takes over the inactive flag, so its callbacks wait for SetActive and then come in the
  // same order as above.
  engine::Node* asleep = engine::Instantiate(enemy, &level);
  EXPECT_THAT(*journal, IsEmpty());
  EXPECT_FALSE(asleep->ActiveSelf());
  asleep->SetActive(true);
  EXPECT_THAT(*journal, ElementsAre("enemy:wake target=Gun peer=gun", "enemy:enable",
                                    "gun:wake target=Enemy(Clone) peer=enemy", "gun:enable"));
}

TEST_F(InstantiateTest, OnlyTheRootGetsTheCloneSuffix) {
  engine::Node* copy = engine::Instantiate(enemy, &level);
  EXPECT_EQ(copy->Name(), "Enemy(Clone)");
  EXPECT_NE(copy->Find("Gun"), nullptr);
  EXPECT_NE(copy->Find("Hidden"), nullptr);
  // The suffix is appended to whatever name the source has, even one that already ends in it.
  EXPECT_EQ(engine::Instantiate(*copy, &level)->Name(), "Enemy(Clone)(Clone)");
  EXPECT_EQ(engine::Instantiate(gun, &level)->Name(), "Gun(Clone)");
}

TEST_F(InstantiateTest, KeepsLocalValuesFlagsAndRectsWhereverTheCopyGoes) {
  engine::Node& elsewhere = world().CreateNode("Elsewhere");
  // If the copy kept its place in the world, its local values would have to change under this
  // scale of 5. Equal local values show that they are carried over as they are.
  elsewhere.GetTransform().SetLocalScale({5, 5, 5});
  gunWatcher->SetEnabled(false);

  // The cast gives all three entries one type; a bare nullptr would stop the list's element type
  // from being deduced. Without a parent the copy becomes the last root of the active scene.
  for (engine::Node* parent : {&level, &elsewhere, static_cast<engine::Node*>(nullptr)}) {
    SCOPED_TRACE(parent ? parent->Name() : "no parent");
    engine::Node* copy = engine::Instantiate(enemy, parent);
    EXPECT_EQ(copy->Parent(), parent);
    if (!parent) {
      EXPECT_EQ(copy->GetScene(), &world().ActiveScene());
      EXPECT_EQ(world().ActiveScene().RootNodes().back(), copy);
    } else {
      EXPECT_EQ(parent->Child(parent->ChildCount() - 1), copy) << "the last child";
    }
    const engine::Transform& t = copy->GetTransform();
    EXPECT_EQ(t.LocalPosition(), enemy.GetTransform().LocalPosition());
    EXPECT_EQ(t.LocalRotation(), enemy.GetTransform().LocalRotation());
    EXPECT_EQ(t.LocalScale(), enemy.GetTransform().LocalScale());

    const engine::RectTransform* rect = copy->Find("Gun")->GetRect();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMax(), gun.GetRect()->AnchorMax());
    EXPECT_EQ(rect->AnchoredPosition(), gun.GetRect()->AnchoredPosition());
    EXPECT_EQ(rect->LocalPosition().z, -3);
    EXPECT_FALSE(copy->Find("Gun")->GetComponent<Watcher>()->Enabled());
    EXPECT_FALSE(copy->Find("Hidden")->ActiveSelf());
  }
}

TEST_F(InstantiateTest, TemplatesBuildFreshCopiesEachTime) {
  // Only the enemy's tree is written, so the reference to the outside sample has nothing to point
  // at after loading and becomes null.
  const std::string text = engine::SceneFile::Write({&enemy});
  auto content = engine::SceneFile::Parse(text, "enemy");
  ASSERT_TRUE(content);
  journal->clear();
  // Built twice from the same parsed content: each copy must refer to its own gun, so building the
  // first may not leave its nodes behind in the template.
  engine::Node* first = engine::Instantiate(*content, &level);
  engine::Node* second = engine::Instantiate(*content, &level);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Name(), "Enemy(Clone)");
  EXPECT_EQ(first->GetComponent<Sample>()->node.Get(), first->Find("Gun"));
  EXPECT_EQ(second->GetComponent<Sample>()->node.Get(), second->Find("Gun"));
  EXPECT_EQ(first->GetComponent<Sample>()->other.Get(), nullptr) << "a file holds no outside references";
  EXPECT_EQ(journal->front(), "enemy:wake target=Gun peer=gun");
}

TEST_F(InstantiateTest, TemplatesWithoutExactlyOneRootAreRefused) {
  auto two = engine::SceneFile::Parse(R"({"roots": [{"name": "a"}, {"name": "b"}]})", "two");
  ASSERT_TRUE(two);
  // With no parent given, a partly built copy would end up among the active scene's roots, so an
  // unchanged count shows that the refusal came before any building.
  const size_t roots = world().ActiveScene().RootCount();
  EXPECT_EQ(engine::Instantiate(*two, nullptr), nullptr);
  EXPECT_TRUE(Logged(LogLevel::Error, "Cannot instantiate 'two': a template has one root, this one has 2"));
  EXPECT_EQ(world().ActiveScene().RootCount(), roots) << "nothing was built";
}

TEST_F(InstantiateTest, CodeTemplatesWakeAfterTheBuilderIsDone) {
  auto journalOfRecorders = std::make_shared<Journal>();
  engine::Template content("built", [&](engine::World& w, engine::Node& parent) {
    engine::Node& root = w.CreateNode("Built", &parent);
    Recorder* r = AddRecorder(root, journalOfRecorders, "r");
    // Changed after the recorder was added with the tag "r". The journal shows the new tag at
    // wake, so waking waits until the builder has returned, unlike a plain AddComponent on an
    // active node.
    r->tag = "set after adding";
    return std::vector<engine::Node*>{&root};
  });
  engine::Node* copy = engine::Instantiate(content, &level);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Built(Clone)");
  EXPECT_THAT(*journalOfRecorders, ElementsAre("set after adding:wake", "set after adding:enable"));

  engine::Template selfDestroying("gone", [&](engine::World& w, engine::Node& parent) {
    engine::Node& root = w.CreateNode("Gone", &parent);
    // The hook is assigned after the component is added and still runs, again because waking comes
    // later. It destroys the copy's root during Instantiate, which then returns null and not a
    // pointer to a destroyed node.
    AddRecorder(root, journalOfRecorders, "g")->onWake = [](Recorder& r) {
      r.GetWorld().DestroyImmediate(r.GetNode());
    };
    return std::vector<engine::Node*>{&root};
  });
  EXPECT_EQ(engine::Instantiate(selfDestroying, &level), nullptr) << "the copy destroyed itself on waking";
}

}  // namespace
}  // namespace keel::test
