/*
 * Checks LuaModuleUtil, which runs Lua chunks and fills Lua tables with the scene objects named by
 * outlet components. The chunk tests compare the results seen from Lua with those seen from C++,
 * along with errors and a closed state. The outlet tests build a small node tree, attach outlets
 * or a collection of them, bind them into a new table and read the entries back. They also cover
 * missing components, tags, binding order, release of the caller's handle, and outlets that come
 * from a template.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScriptHost.h"
#include "client/config/GameConst.h"
#include "client/lua/LuaCustomData.h"
#include "client/lua/LuaModuleUtil.h"
#include "client/lua/UILuaOutlet.h"
#include "client/lua/UILuaOutletCollection.h"
#include "engine/Instantiate.h"
#include "engine/Node.h"
#include "engine/SceneFile.h"
#include "engine/Transform.h"
#include "engine/assets/Texture.h"
#include "engine/ui/Button.h"
#include "script/Error.h"

namespace keel::test {
namespace {

using LuaModuleUtilTest = ScriptHostTest;

// Scripts receive a chunk's results as one value; `check` is a Lua expression over that value `r`.
TEST_F(LuaModuleUtilTest, ScriptsGetTheResultsAsOneValue) {
  struct Case {
    const char* chunk;
    const char* check;
  };
  const std::vector<Case> cases = {
      {"return 7", "r == 7"},
      {"return {a = 1}", "r.a == 1"},
      {"return nil", "r == nil"},
      {"return 1, 'two'", "type(r) == 'table' and #r == 2 and r[1] == 1 and r[2] == 'two'"},
      {"return", "type(r) == 'table' and next(r) == nil"},
      {"local x = 1", "type(r) == 'table' and next(r) == nil"},
  };
  // Builds a Lua helper that runs the chunk, then compiles the check as a chunk of its own with
  // the result passed in as `r`. A check that does not compile fails at the assert instead of
  // counting as false.
  const auto run = lua()
                       .DoString(
                           "return function(chunk, check) local r = LuaModuleUtil.ExecuteScript(chunk, 'x') "
                           "return assert(load('local r = ... return ' .. check))(r) end",
                           "=shapes")
                       .at(0)
                       .As<script::LuaFunction>();
  for (const Case& c : cases) {
    EXPECT_TRUE(run.Call<bool>(std::string(c.chunk), std::string(c.check))) << c.chunk;
  }
}

// The two overloads differ in how they report: one returns an optional list, the other fills `ret`
// and returns a bool. With the state closed both report no results without throwing.
TEST_F(LuaModuleUtilTest, ExecuteScriptRunsUnderTheFileName) {
  const LuaModuleUtil::Results results = LuaModuleUtil::ExecuteScript("return 1, 2", "chunk");
  ASSERT_TRUE(results.has_value());
  EXPECT_EQ(results->size(), 2u);

  LuaModuleUtil::Results ret;
  EXPECT_TRUE(LuaModuleUtil::ExecuteScript("return 'x'", ret, "chunk"));
  ASSERT_TRUE(ret.has_value());
  EXPECT_EQ(ret->at(0).String(), "x");

  try {
    LuaModuleUtil::ExecuteScript("error('broken')", "ui/panel");
    ADD_FAILURE() << "no error";
  } catch (const script::Error& e) {
    // Lua writes a chunk name without a leading "=" or "@" as [string "..."], so the file name
    // shows up in that form, followed by the line number.
    EXPECT_NE(e.Message().find("[string \"ui/panel\"]:1: broken"), std::string::npos) << e.Message();
  }

  CloseState();
  EXPECT_FALSE(LuaModuleUtil::ExecuteScript("return 1", "chunk").has_value());
  EXPECT_FALSE(LuaModuleUtil::ExecuteScript("return 1", ret, "chunk"));
  // `ret` still held "x" from the earlier call, so this shows that a failed call empties it rather
  // than leaving the old results.
  EXPECT_FALSE(ret.has_value());
}

// Gives each test the tree root/panel with the children "button" and "data", in that order. Tests
// rely on it: the logged path is root/panel/button, and a script reaches the button as child 0.
class OutletTest : public ScriptHostTest {
 protected:
  OutletTest() {
    root.SetActive(true);
    // A rect node, so its transform can be bound as engine.RectTransform. The body runs after the
    // member initializers, which means `panel` already exists here.
    button = world().CreateRectNode("button", &panel).AddComponent<engine::Button>();
    data = world().CreateNode("data", &panel).AddComponent<LuaCustomData>();
  }

  UILuaOutlet& AddOutlet(engine::Node& node, std::vector<UILuaOutlet::OutletInfo> infos,
                         std::string tag = {}) {
    auto* outlet = node.AddComponent<UILuaOutlet>();
    outlet->OutletInfos = std::move(infos);
    outlet->OutletTagName = std::move(tag);
    return *outlet;
  }
  // Binds the outlets of `node` into a new table and returns it.
  script::LuaTable Bind(engine::Node& node) {
    // Two handles to one table: the call may null the one it is given, so the result is read
    // through the other.
    const script::LuaTable table = lua().NewTable();
    script::LuaTable handed = table;
    LuaModuleUtil::SetOutLetWithSceneNode(handed, &node);
    return table;
  }

  // Order matters: members are initialized as declared, and `panel` takes `root` as its parent.
  engine::Node& root = world().CreateNode("root");
  engine::Node& panel = world().CreateNode("panel", &root);
  engine::Button* button = nullptr;
  LuaCustomData* data = nullptr;
};

// The type name decides what a node entry becomes: the node itself, its transform or one of its
// components. A component can be named in full or by its short name, as "engine.UI.Button" and
// "Button" give the same object.
TEST_F(OutletTest, EachOutletIsBoundByItsType) {
  const auto texture = engine::Texture::Create(2, 2);
  engine::Node& outletNode = world().CreateNode("outlets", &panel);
  AddOutlet(outletNode, {
                            {"node", "engine.Node", &panel},
                            {"transform", "engine.Transform", &panel},
                            {"rect", "engine.RectTransform", &button->GetNode()},
                            {"button", "engine.UI.Button", &button->GetNode()},
                            {"shortName", "Button", &button->GetNode()},
                            {"data", "LuaCustomData", &data->GetNode()},
                            // Anything that is no scene node is stored as it is, whatever the type says.
                            {"asset", "engine.UI.Button", texture.Get()},
                            {"component", "engine.Transform", button},
                        });
  const script::LuaTable table = Bind(outletNode);
  EXPECT_EQ(table.Get<engine::Node*>("node"), &panel);
  EXPECT_EQ(table.Get<engine::Transform*>("transform"), &panel.GetTransform());
  EXPECT_EQ(table.Get<engine::Component*>("rect"), &button->GetTransform());
  EXPECT_EQ(table.Get<engine::Button*>("button"), button);
  EXPECT_EQ(table.Get<engine::Button*>("shortName"), button);
  EXPECT_EQ(table.Get<LuaCustomData*>("data"), data);
  EXPECT_EQ(table.Get<engine::Object*>("asset"), texture.Get());
  EXPECT_EQ(table.Get<engine::Button*>("component"), button);
  EXPECT_EQ(ErrorCount(), 0u) << LogText();
}

// The message carries the wanted type, the object, the entry name and the full path from the root,
// so that the faulty outlet can be found in the scene. The entry stays nil in the table.
TEST_F(OutletTest, MissingComponentIsLoggedWithThePathAndSkipped) {
  engine::Node& outletNode = world().CreateNode("outlets", &panel);
  AddOutlet(outletNode, {{"label", "engine.UI.Text", &button->GetNode()}, {"node", "engine.Node", &panel}});
  const script::LuaTable table = Bind(outletNode);
  EXPECT_TRUE(Logged(
      base::LogLevel::Error,
      "Missing Component `engine.UI.Text` at object `button` which named `label` Path=root/panel/button"))
      << LogText();
  EXPECT_TRUE(table.Get<script::LuaValue>("label").IsNil());
  EXPECT_EQ(table.Get<engine::Node*>("node"), &panel);  // the next entries are still bound
}

// With a tag, entries go into a sub-table of that name and not into the table itself, so "button"
// is nil at the top and set under "ui".
TEST_F(OutletTest, TagNameGivesASubTable) {
  AddOutlet(panel, {{"button", "engine.UI.Button", &button->GetNode()}}, "ui");
  const script::LuaTable table = Bind(panel);
  EXPECT_TRUE(table.Get<script::LuaValue>("button").IsNil());
  EXPECT_EQ(table.Get<script::LuaTable>("ui").Get<engine::Button*>("button"), button);
}

// A collection binds its outlets in array order, skipping broken entries, in place of the node's own.
TEST_F(OutletTest, CollectionBindsInArrayOrder) {
  AddOutlet(panel, {{"own", "engine.Node", &panel}});
  // "shared" is bound three times. The first outlet sets it to root, the second writes under
  // "tagged" and so leaves the top entry alone, and the last replaces root with the button's node.
  UILuaOutlet& first = AddOutlet(world().CreateNode("a", &panel),
                                 {{"shared", "engine.Node", &root}, {"first", "engine.Node", &root}});
  UILuaOutlet& second =
      AddOutlet(world().CreateNode("b", &panel), {{"shared", "engine.Node", &panel}}, "tagged");
  UILuaOutlet& gone = AddOutlet(world().CreateNode("c", &panel), {{"gone", "engine.Node", &panel}});
  UILuaOutlet& last =
      AddOutlet(world().CreateNode("d", &panel), {{"shared", "engine.Node", &button->GetNode()}});
  panel.AddComponent<UILuaOutletCollection>()->UILuaOutlets = {&first, nullptr, &second, &gone, &last};
  // Destroyed after it was listed, so the collection holds an entry for a dead component next to
  // the null one. Both must be passed over without an error.
  world().DestroyImmediate(gone);

  const script::LuaTable table = Bind(panel);
  EXPECT_EQ(table.Get<engine::Node*>("first"), &root);
  EXPECT_EQ(table.Get<engine::Node*>("shared"), &button->GetNode());
  EXPECT_EQ(table.Get<script::LuaTable>("tagged").Get<engine::Node*>("shared"), &panel);
  EXPECT_TRUE(table.Get<script::LuaValue>("gone").IsNil());
  EXPECT_TRUE(table.Get<script::LuaValue>("own").IsNil());
  EXPECT_EQ(ErrorCount(), 0u) << LogText();
}

// With the flag on, the caller's handle is null after the call, yet the Lua table lives on and is
// filled, as `kept` shows. With it off, the handle stays usable.
TEST_F(OutletTest, HostReferenceIsReleasedWhenAsked) {
  AddOutlet(panel, {{"node", "engine.Node", &panel}});
  for (const bool release : {true, false}) {
    SCOPED_TRACE(release);
    GameConst::IsNeedReleaseLuaTable = release;
    const script::LuaTable kept = lua().NewTable();
    script::LuaTable handed = kept;
    LuaModuleUtil::SetOutLetWithSceneNode(handed, &panel);
    EXPECT_EQ(handed.IsNull(), release);
    EXPECT_EQ(kept.Get<engine::Node*>("node"), &panel);
  }

  // Binding into a null table does nothing and logs no error.
  script::LuaTable none;
  LuaModuleUtil::SetOutLetWithSceneNode(none, &panel);
  EXPECT_EQ(ErrorCount(), 0u) << LogText();
}

// Outlets set in a template point at the copy's own nodes and components once instantiated.
TEST_F(OutletTest, TemplatesCarryTheOutlets) {
  const auto content = engine::SceneFile::Parse(R"({"roots": [
    {"name": "view", "id": 1, "components": [
      {"type": "UILuaOutlet", "id": 2, "fields": {"OutletTagName": "ui", "OutletInfos": [
        {"Name": "close", "ComponentType": "engine.UI.Button", "Object": {"ref": 3}},
        {"Name": "data", "ComponentType": "LuaCustomData", "Object": {"ref": 4}}]}},
      {"type": "UILuaOutletCollection", "fields": {"UILuaOutlets": [{"ref": 2}]}}],
     "children": [
       {"name": "close", "id": 3, "rect": {}, "components": [{"type": "engine.UI.Button"}]},
       {"name": "data", "components": [{"type": "LuaCustomData", "id": 4, "fields": {"numberArray": [3, -1]}}]}]}]})",
                                                "view.json");
  ASSERT_NE(content, nullptr);
  engine::Node* view = engine::Instantiate(*content, &root);
  ASSERT_NE(view, nullptr);

  // The table is compared with objects found under the new view, so a ref left pointing at the
  // template would fail here.
  const script::LuaTable ui = Bind(*view).Get<script::LuaTable>("ui");
  EXPECT_EQ(ui.Get<engine::Button*>("close"), view->Find("close")->GetComponent<engine::Button>());
  auto* copied = view->Find("data")->GetComponent<LuaCustomData>();
  EXPECT_EQ(ui.Get<LuaCustomData*>("data"), copied);
  EXPECT_EQ(copied->numberArray, (std::vector<std::int32_t>{3, -1}));
  EXPECT_EQ(ErrorCount(), 0u) << LogText();
}

// The three functions differ in what they take and whether they use the tag.
// SetOutLetWithSceneNode takes a node and SetLuaTableFunc an outlet, and both fill the "ui"
// sub-table; SetLuaTable also takes an outlet but writes straight into the given table. Arrays
// count from 1 in Lua, so numberArray[2] is the second value, 5.
TEST_F(OutletTest, ScriptsBindOutlets) {
  AddOutlet(panel, {{"button", "engine.UI.Button", &button->GetNode()}}, "ui");
  data->numberArray = {4, 5};
  lua().SetGlobal("panel", &panel);
  lua().SetGlobal("data", data);
  lua().DoString(R"lua(
    local view = {}
    LuaModuleUtil.SetOutLetWithSceneNode(view, panel)
    assert(view.ui.button ~= nil and view.ui.button.node == panel:GetChild(0))
    local again = {}
    LuaModuleUtil.SetLuaTableFunc(again, panel:GetComponent('UILuaOutlet'))
    assert(again.ui.button == view.ui.button)
    local flat = {}
    LuaModuleUtil.SetLuaTable(flat, panel:GetComponent('UILuaOutlet'))
    assert(flat.button == view.ui.button)
    assert(data.numberArray[2] == 5)
  )lua",
                 "=view");
  EXPECT_EQ(ErrorCount(), 0u) << LogText();
}

}  // namespace
}  // namespace keel::test
