/*
 * Checks the path from scene text to live nodes and back: text is parsed into a template, the
 * template is built into a world, and written nodes are parsed and built again. Parsing needs no
 * world; building does, and one template can be built repeatedly. Watcher components report their
 * callbacks to a journal held in a static pointer, which the fixture sets before a test body and
 * clears after it. Bad input shows up as a null template or as a tree without the bad part, so the
 * tests read the log beside the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "FieldSamples.h"
#include "TempDir.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/SceneFile.h"
#include "engine/Template.h"
#include "engine/Transform.h"

namespace keel::test {
namespace {

using base::LogLevel;
using ::testing::ElementsAre;

class SceneFileTest : public EngineTest {
 protected:
  // Scene texts name component types by string, so the sample types have to be registered before a
  // test parses or builds. The short "Watcher" and the qualified "keel.test.Watcher" both have to
  // find the same type.
  SceneFileTest() {
    RegisterSampleTypes();
    // The pointer is static because Build creates the watchers from text, which leaves a test no
    // chance to hand them a journal.
    Watcher::journal = journal;
  }
  // The static outlives the fixture. This body runs before the base class is torn down, so a
  // watcher destroyed during that teardown no longer finds this test's journal.
  ~SceneFileTest() override { Watcher::journal.reset(); }

  // Gives null when the text yields no template at all, so callers assert the result before they
  // build. The second argument is the source name that log messages start with.
  std::shared_ptr<const engine::Template> Parse(const std::string& text) {
    return engine::SceneFile::Parse(text, "ui.json");
  }

  // Initialised before the constructor body runs, which is why that body can already share it.
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

// Nodes and components draw their ids from one range: 1, 3 and 4 are nodes, 2 and 5 are
// components. The first watcher refers to 4 and 5, which both come later in the text, so
// references cannot be resolved while reading straight through. UIInit is inactive, which must
// keep its watcher silent.
constexpr const char* kLaunchFile = R"({"roots": [
  {"name": "Launch", "id": 1,
   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
   "components": [
     {"type": "keel.test.Watcher", "id": 2,
      "fields": {"label": "launch", "target": {"ref": 4}, "peer": {"ref": 5}}},
     {"type": "Sample", "enabled": false, "fields": {"i32": 5, "transform": {"ref": 3}}}],
   "children": [
     {"name": "Canvas", "id": 3,
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "anchoredPosition": [5, 6],
               "sizeDelta": [-20, -10], "z": 4},
      "children": [
        {"name": "UIInit", "id": 4, "active": false,
         "components": [{"type": "Watcher", "fields": {"label": "init"}}]}]},
     {"name": "Peer",
      "components": [{"type": "Watcher", "id": 5, "fields": {"label": "peer", "target": {"ref": 1}}}]}]}]})";

TEST_F(SceneFileTest, BuildsTheTreeAndSetsEveryFieldBeforeAnythingWakes) {
  auto content = Parse(kLaunchFile);
  ASSERT_TRUE(content);
  // With a null parent the new roots go into the active scene, as the scene check below confirms.
  std::vector<engine::Node*> roots = content->Build(world(), nullptr);
  EXPECT_EQ(ErrorCount(), 0u);
  ASSERT_EQ(roots.size(), 1u);
  engine::Node& launch = *roots[0];
  EXPECT_EQ(launch.Name(), "Launch");
  EXPECT_THAT(world().ActiveScene().RootNodes(), ElementsAre(&launch)) << "the building holder is gone";

  // Wake saw a reference to a node later in the file and to a component of a later sibling.
  EXPECT_THAT(*journal, ElementsAre("launch:wake target=UIInit peer=peer", "launch:enable",
                                    "peer:wake target=Launch peer=null", "peer:enable"));

  const engine::Transform& t = launch.GetTransform();
  EXPECT_EQ(t.LocalPosition(), (engine::Vector3{1, 2, 3}));
  // Angles are compared within 0.001, while position and scale must match exactly.
  EXPECT_TRUE(engine::ApproxEqual(t.LocalEulerAngles(), {0, 90, 0}, 1e-3f));
  EXPECT_EQ(t.LocalScale(), (engine::Vector3{2, 2, 2}));

  // A "rect" member in place of "transform" is what gives the node a rect transform; GetRect would
  // return null for a plain one.
  engine::RectTransform* canvas = launch.Find("Canvas")->GetRect();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->AnchorMin(), (engine::Vector2{0, 0}));
  EXPECT_EQ(canvas->AnchorMax(), (engine::Vector2{1, 1}));
  EXPECT_EQ(canvas->Pivot(), (engine::Vector2{0, 1}));
  EXPECT_EQ(canvas->AnchoredPosition(), (engine::Vector2{5, 6}));
  EXPECT_EQ(canvas->SizeDelta(), (engine::Vector2{-20, -10}));
  // The depth has no place among the two-dimensional rect values, so it is read from the local
  // position.
  EXPECT_EQ(canvas->LocalPosition().z, 4);

  // Being inactive, this node also explains why the journal above has no "init" entry.
  EXPECT_FALSE(launch.Find("Canvas/UIInit")->ActiveSelf());
  const Sample* sample = launch.GetComponent<Sample>();
  ASSERT_NE(sample, nullptr);
  EXPECT_FALSE(sample->Enabled());
  EXPECT_EQ(sample->i32, 5);
  EXPECT_EQ(sample->transform.Get(), canvas) << "a node's id stands for its transform";
}

TEST_F(SceneFileTest, BadFilesAreLoggedAndWhatIsUsableIsBuilt) {
  using Roots = std::vector<engine::Node*>;
  // The logged text may be just part of a message: some cases leave off the "ui.json: " start, and
  // the first stops before the parser's own detail.
  struct Case {
    std::string text;
    std::string logged;
    std::function<void(const Roots&)> check;  // empty: no template at all
  };
  // The first three texts have no usable "roots" array and must give no template. The others must
  // give one in which the faulty part is dropped and its neighbours still count.
  const std::vector<Case> cases = {
      {R"({"roots": [)", "ui.json: not JSON: ", {}},
      {R"({"nodes": []})", "ui.json: a scene file is an object with a \"roots\" array", {}},
      {R"([1])", "ui.json: a scene file is an object with a \"roots\" array", {}},
      {R"({"roots": [], "version": 2})", "ui.json: unknown member 'version', skipped",
       [](const Roots& roots) { EXPECT_TRUE(roots.empty()); }},
      {R"({"roots": [{"name": "a", "components": [{"type": "NoSuchThing"}, {"type": "Sample"}]}]})",
       "ui.json: node 'a': unknown component type 'NoSuchThing', skipped",
       [](const Roots& roots) {
         // ASSERT_EQ returns from this lambda alone, so a failure here does not stop the remaining
         // cases.
         ASSERT_EQ(roots.size(), 1u);
         EXPECT_EQ(roots[0]->Components().size(), 2u) << "the transform and the Sample";
       }},
      {R"({"roots": [{"name": "a", "components": [{"type": "Abstract"}]}]})",
       "ui.json: node 'a': component type 'Abstract' is abstract",
       [](const Roots& roots) { EXPECT_EQ(roots[0]->Components().size(), 1u); }},
      {R"({"roots": [{"name": "a", "components": [{"type": "engine.RectTransform"}]}]})",
       "ui.json: node 'a': the transform is set by \"transform\" or \"rect\"",
       [](const Roots& roots) { EXPECT_FALSE(roots[0]->IsRect()); }},
      {R"({"roots": [{"name": "a", "components": [{}]}]})", "node 'a': a component needs a \"type\" string",
       [](const Roots& roots) { EXPECT_EQ(roots[0]->Components().size(), 1u); }},
      {R"({"roots": [{"name": "a", "components": [{"type": "Sample", "enabled": "no", "field": {}}]}]})",
       "node 'a': Sample: \"enabled\" has the wrong kind of value",
       [](const Roots& roots) { EXPECT_TRUE(roots[0]->GetComponent<Sample>()->Enabled()); }},
      {R"({"roots": [{"name": "a", "id": 1, "children": [{"name": "b", "id": 1}],
           "components": [{"type": "Sample", "fields": {"node": {"ref": 1}}}]}]})",
       "ui.json: node 'a/b': the id 1 is taken by an earlier object, skipped",
       [](const Roots& roots) { EXPECT_EQ(roots[0]->GetComponent<Sample>()->node.Get(), roots[0]); }},
      {R"({"roots": [{"name": "a", "colour": 1, "active": 1}]})",
       "ui.json: node 'a': unknown member 'colour'",
       [](const Roots& roots) { EXPECT_TRUE(roots[0]->ActiveSelf()); }},
      {R"({"roots": [{"name": "a", "active": 1}]})", "node 'a': \"active\" must be true or false",
       [](const Roots& roots) { EXPECT_TRUE(roots[0]->ActiveSelf()); }},
      {R"({"roots": [{"active": false}]})", "ui.json: a node needs a \"name\" string; named 'Node'",
       [](const Roots& roots) {
         // The missing name is replaced, and the rest of the node is still applied.
         EXPECT_EQ(roots[0]->Name(), "Node");
         EXPECT_FALSE(roots[0]->ActiveSelf());
       }},
      {R"({"roots": [{"name": "a", "children": [3, {"name": "b"}]}]})",
       "ui.json: node 'a': a node must be an object",
       [](const Roots& roots) { EXPECT_EQ(roots[0]->ChildCount(), 1u); }},
      {R"({"roots": [{"name": "a", "transform": {"position": [1, 2], "scale": [3, 3, 3]}}]})",
       "ui.json: transform.position of node 'a': expected an array of 3 numbers, got an array of 2",
       [](const Roots& roots) {
         // Two numbers are not taken as a partial position: the whole value is dropped and zero
         // stays, while the scale beside it is set.
         EXPECT_EQ(roots[0]->GetTransform().LocalPosition(), engine::Vector3{});
         EXPECT_EQ(roots[0]->GetTransform().LocalScale(), (engine::Vector3{3, 3, 3}));
       }},
      {R"({"roots": [{"name": "a", "children": [{"name": "b",
           "components": [{"type": "Watcher", "fields": {"label": "b", "target": {"ref": 42}}}]}]}]})",
       "ui.json: Watcher.target of node 'a/b': broken reference: no node or component has the id 42",
       [](const Roots& roots) { EXPECT_FALSE(roots[0]->Find("b")->GetComponent<Watcher>()->target); }},
      {R"({"roots": [{"name": "a", "components": [{"type": "Sample", "fields": {"i32": "x", "flag": true}}]}]})",
       "ui.json: Sample.i32 of node 'a': expected an integer",
       [](const Roots& roots) {
         // 7 is the value i32 keeps when the file's value is skipped. The flag after it is still
         // set, so one bad field does not end the component.
         EXPECT_EQ(roots[0]->GetComponent<Sample>()->i32, 7);
         EXPECT_TRUE(roots[0]->GetComponent<Sample>()->flag);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Keeps a message of an earlier case from satisfying this one.
    log().Clear();
    auto content = Parse(c.text);
    // An empty function converts to false, so this demands a null template exactly where a case
    // has no check. It must stop the test on a mismatch, since calling an empty function would
    // throw.
    ASSERT_EQ(content != nullptr, static_cast<bool>(c.check));
    if (content) c.check(content->Build(world(), nullptr));
    // Read after the build, because field problems are logged while building.
    EXPECT_TRUE(Logged(LogLevel::Error, c.logged));
  }
}

// A chain of `depth` nodes, each the only child of the one before.
std::string NestedNodes(int depth) {
  // A depth of 2 gives an outer object and array, two nodes inside each other, and an empty
  // innermost "children" array. Each node adds two levels of JSON nesting, its object and its
  // array, to the two outer ones.
  std::string text = R"({"roots": [)";
  for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// Counts the root as 1 and follows the first child, so it gives the full depth just for trees
// without branches.
int ChainDepth(const engine::Node& root) {
  int depth = 1;
  for (const engine::Node* node = &root; node->ChildCount() > 0; node = node->Child(0)) ++depth;
  return depth;
}

// 15,000 nodes make 2 + 2 x 15,000 = 30,002 levels of JSON, far past the parser's 320, so the text
// is refused before the separate limit on node depth matters.
TEST_F(SceneFileTest, ATreeDeeperThanTheLimitIsRefusedWithoutExhaustingTheStack) {
  // 15,000 nested nodes (390 KB), and 140,000 nested arrays: read without recursion, refused whole.
  for (const std::string& text : {NestedNodes(15000), std::string(140000, '[') + std::string(140000, ']')}) {
    EXPECT_EQ(Parse(text), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "ui.json: not JSON: arrays and objects nest deeper than 320 levels"));
  }
}

// 140 nodes make 2 + 2 x 140 = 282 levels of JSON. That is under the parser's 320, so the text is
// read, and the limit of 128 nodes is the one that applies.
TEST_F(SceneFileTest, NodesPastTheDepthLimitAreSkippedWithTheirPathLogged) {
  auto content = Parse(NestedNodes(140));
  ASSERT_TRUE(content);
  std::vector<engine::Node*> roots = content->Build(world(), nullptr);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(ChainDepth(*roots[0]), 128);
  std::string path = "n";
  // Adds 127 names to the first, which gives the path of the 128th node: the last one built, whose
  // children are dropped.
  for (int i = 1; i < 128; ++i) path += "/n";
  EXPECT_TRUE(Logged(LogLevel::Error, "ui.json: node '" + path +
                                          "': nodes nest deeper than 128 levels; its children are skipped"));
  // The 12 nodes left out share a single message.
  EXPECT_EQ(ErrorCount(), 1u);
}

// Both builds use the same template, so the error count must stay at 1 while the bad value is
// skipped both times.
TEST_F(SceneFileTest, FieldProblemsAreLoggedByTheFirstBuildOnly) {
  auto content =
      Parse(R"({"roots": [{"name": "a", "components": [{"type": "Sample", "fields": {"i32": "x"}}]}]})");
  ASSERT_TRUE(content);
  content->Build(world(), nullptr);
  EXPECT_EQ(ErrorCount(), 1u);
  std::vector<engine::Node*> again = content->Build(world(), nullptr);
  EXPECT_EQ(ErrorCount(), 1u);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]->GetComponent<Sample>()->i32, 7) << "the second build skips the bad value too";
}

// The tree mixes plain and rect nodes, inactive and disabled objects, and references that run up,
// down and out of it.
TEST_F(SceneFileTest, AWrittenTreeBuildsBackTheSameTree) {
  engine::Node& panel = world().CreateNode("Panel");
  panel.GetTransform().SetLocalPosition({1, -2, 0.5f});
  panel.GetTransform().SetLocalEulerAngles({0, 0, 90});
  panel.GetTransform().SetLocalScale({2, 2, 1});
  engine::Node& button = world().CreateRectNode("Button", &panel);
  button.GetRect()->SetAnchorMin({0, 0.25f});
  button.GetRect()->SetSizeDelta({120, 40});
  button.GetRect()->SetAnchoredPosition({3, 4});
  button.SetActive(false);
  engine::Node& label = world().CreateNode("Label", &button);
  // A separate root that is not passed to Write, so a reference to it cannot be expressed in the
  // file.
  engine::Node& outside = world().CreateNode("Outside");

  Sample& sample = *panel.AddComponent<Sample>();
  sample.SetEnabled(false);
  sample.node = &label;
  sample.transform = &button.GetTransform();
  sample.rotation = engine::Quaternion::Euler({10, 20, 30});
  // Puts a reference inside a list element, which has to be carried over like one held directly in
  // a field.
  sample.outlets = {{"label", "engine.Transform", engine::Ref<engine::Object>(&label)}};
  Watcher& watcher = *label.AddComponent<Watcher>();
  watcher.label = "label";
  // Points back up the tree while the panel's own sample points down to the label, so no order of
  // creation could satisfy both.
  watcher.target = &panel;
  sample.other = button.AddComponent<Sample>();
  button.GetComponent<Sample>()->node = &outside;

  // Naming the root is enough; its descendants are written with it.
  const std::string text = engine::SceneFile::Write({&panel});
  EXPECT_TRUE(Logged(LogLevel::Warning, "Sample.node of node 'Panel/Button': the reference points outside"));
  auto content = Parse(text);
  ASSERT_TRUE(content);
  // From here the error count covers the build alone.
  log().Clear();
  // The copy stands beside the original in the same world, so a reference that still led to the
  // original would fail the pointer comparisons below.
  std::vector<engine::Node*> copies = content->Build(world(), nullptr);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ErrorCount(), 0u);

  engine::Node& copy = *copies[0];
  const Sample& copied = *copy.GetComponent<Sample>();
  EXPECT_EQ(copied.node.Get(), copy.Find("Button/Label")) << "references point into the new tree";
  EXPECT_EQ(copied.other.Get(), copy.Find("Button")->GetComponent<Sample>());
  // The reference to the outside node was dropped with a warning when writing, so it reads back as
  // null.
  EXPECT_TRUE(copy.Find("Button")->GetComponent<Sample>()->node.IsNull());
  EXPECT_EQ(copied.rotation, sample.rotation) << "quaternion fields are written exactly";
  ASSERT_EQ(copied.outlets.size(), 1u);
  EXPECT_EQ(copied.outlets[0].Object.Get(), copy.Find("Button/Label"));

  // Everything else shows in the text: writing the copy gives the same file.
  EXPECT_EQ(engine::SceneFile::Write({&copy}), text);
}

TEST_F(SceneFileTest, LoadsAFileAndLogsAnUnreadableOne) {
  TempDir dir;
  const std::string path = dir.Write("scenes/launch.json", kLaunchFile);
  auto content = engine::SceneFile::Load(path);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->Name(), path);
  // The parsed roots can be inspected without building anything.
  ASSERT_EQ(content->Roots().size(), 1u);
  EXPECT_EQ(content->Roots()[0].name, "Launch");

  // A missing file gives null and a logged error; the caller gets no exception.
  EXPECT_EQ(engine::SceneFile::Load(dir / "missing.json"), nullptr);
  EXPECT_TRUE(Logged(LogLevel::Error, "Cannot read the scene file '" + (dir / "missing.json") + "'"));
}

}  // namespace
}  // namespace keel::test
