/*
 * Checks how a LuaBehaviour component ties an engine node to a table made by a Lua module, and how
 * engine events reach that table. The fixtures open a script state holding a probe module that
 * records the calls it gets; a test creates or instantiates a component, drives the world, and
 * compares the recorded list with the expected one. Lifecycle cases run as a table of named steps,
 * while the single tests cover table creation, function calls, failing modules and closed or
 * reopened states. The last part fills hotfix slots from C++ and from Lua and checks that the
 * replacements get the arguments and supply the results. A component can outlive its script state,
 * so several tests close or reopen the state halfway through.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "HotfixCases.h"
#include "ScriptHost.h"
#include "client/lua/LuaBatBehaviour.h"
#include "client/lua/LuaBehaviour.h"
#include "client/lua/LuaModuleUtil.h"
#include "client/lua/LuaViewBehaviour.h"
#include "engine/Instantiate.h"
#include "engine/Node.h"
#include "engine/SceneFile.h"
#include "script/Error.h"
#include "script/HotfixRegistry.h"

namespace keel::test {
namespace {

using EventList = std::vector<std::string>;

using LuaBehaviourTest = ScriptHostTest;

// A node carrying a LuaBehaviour of the probe module from scene data, as scenes and templates hold it.
engine::Node* InstantiateProbe(bool active, const std::string& type = "LuaBehaviour") {
  // LuaPath is part of the data here, so it is already set when the component wakes. With
  // AddComponent on an active node, waking comes before the caller can assign the path.
  const std::string file = R"({"roots": [{"name": "panel", "active": )" +
                           std::string(active ? "true" : "false") + R"(, "components": [{"type": ")" + type +
                           R"(", "fields": {"LuaPath": "probe"}}]}]})";
  return engine::Instantiate(*engine::SceneFile::Parse(file, "panel.json"));
}

// Declared ahead because the two types need each other: a case's callback takes the fixture by
// reference, and the fixture takes the case as its parameter type.
class LuaBehaviourLifeCycleTest;

// One row of the lifecycle table: a name, the steps to drive and the full event list they must
// give.
struct LifeCycleCase {
  const char* name;
  // Drives a component of the probe module through some part of its life, marking the steps.
  std::function<void(LuaBehaviourLifeCycleTest& test, engine::World& world)> run;
  // Compared as a whole, so a missing, extra or reordered event fails the case. Marks made by the
  // test stand in the same list, which pins an event to before or after a step.
  EventList expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// LifeCycleCase. It makes failure messages show the case name instead of the raw bytes of the
// struct.
void PrintTo(const LifeCycleCase& c, std::ostream* os) {
  *os << c.name;
}

// The case callbacks are plain lambdas outside the class, so whatever they call on the fixture has
// to be public here. That is why Mark is brought in again with a using declaration.
class LuaBehaviourLifeCycleTest : public ScriptHostTest, public ::testing::WithParamInterface<LifeCycleCase> {
 public:
  using ScriptHostTest::Mark;
  // Marks the frame, then runs it.
  void Frame() {
    // The mark goes in first, so events raised by the step land after "frame" in the list.
    // Swapping the two lines would make the start event look as if it came before the frame.
    Mark("frame");
    Step();
  }
};

// The error count is checked as well as the events, because a relay that fails could log an error
// and still leave the expected list.
TEST_P(LuaBehaviourLifeCycleTest, RelaysEventsInOrder) {
  GetParam().run(*this, world());
  EXPECT_EQ(Events(), GetParam().expected);
  EXPECT_EQ(ErrorCount(), 0u) << LogText();
}

INSTANTIATE_TEST_SUITE_P(
    Events, LuaBehaviourLifeCycleTest,
    ::testing::Values(
        LifeCycleCase{"CreateOnActiveNodeCatchesUp",
                      [](LuaBehaviourLifeCycleTest& test, engine::World& world) {
                        // Waking and enabling happen inside Create on an active node, but the
                        // start event waits for the next step, hence its place after the "frame"
                        // mark.
                        LuaBehaviour::Create(&world.CreateNode("panel"), "probe");
                        test.Frame();
                      },
                      {"__DoInit(owner)", "__NativeAwake", "__NativeOnEnable", "frame", "__NativeStart"}},
        LifeCycleCase{
            "CreateOnInactiveNodeWaitsForActivation",
            [](LuaBehaviourLifeCycleTest& test, engine::World& world) {
              engine::Node& node = world.CreateNode("panel");
              node.SetActive(false);
              // Create makes the table at once even though the node is inactive, so __DoInit
              // precedes the "activate" mark. Awake and enable are held back until the activation.
              LuaBehaviour::Create(&node, "probe");
              test.Mark("activate");
              node.SetActive(true);
              test.Frame();
            },
            {"__DoInit(owner)", "activate", "__NativeAwake", "__NativeOnEnable", "frame", "__NativeStart"}},
        LifeCycleCase{"SceneDataOnActiveNode",
                      [](LuaBehaviourLifeCycleTest& test, engine::World&) {
                        InstantiateProbe(true);
                        test.Frame();
                      },
                      {"__DoInit(owner)", "__NativeAwake", "__NativeOnEnable", "frame", "__NativeStart"}},
        LifeCycleCase{"SceneDataOnInactiveNodeMakesNoTableUntilWoken",
                      [](LuaBehaviourLifeCycleTest& test, engine::World&) {
                        // Unlike Create on an inactive node, instantiating leaves the table
                        // unmade: __DoInit too comes after "activate".
                        engine::Node* node = InstantiateProbe(false);
                        test.Mark("activate");
                        node->SetActive(true);
                      },
                      {"activate", "__DoInit(owner)", "__NativeAwake", "__NativeOnEnable"}},
        // A woken component on a node deactivated since gets its enable event from the activation.
        LifeCycleCase{"InitWhileInactiveLeavesEnableToActivation",
                      [](LuaBehaviourLifeCycleTest& test, engine::World& world) {
                        engine::Node& node = world.CreateNode("panel");
                        // The node is still active here, so the component wakes with no path set
                        // and relays nothing. Init later makes the table and catches up on the
                        // awake event, but not on enable, since the node is inactive by then.
                        auto* behaviour = node.AddComponent<LuaBehaviour>();
                        node.SetActive(false);
                        behaviour->LuaPath = "probe";
                        behaviour->Init();
                        test.Mark("activate");
                        node.SetActive(true);
                      },
                      {"__DoInit(owner)", "__NativeAwake", "activate", "__NativeOnEnable"}},
        LifeCycleCase{"DisableAndEnable",
                      [](LuaBehaviourLifeCycleTest& test, engine::World& world) {
                        auto* behaviour = LuaBehaviour::Create(&world.CreateNode("panel"), "probe");
                        test.Frame();
                        test.Mark("disable");
                        // The relay follows the combined state of component and node. Disabling
                        // the component gives the one disable event; reactivating the node gives
                        // nothing while the component is still disabled, and the enable event
                        // comes with SetEnabled(true).
                        behaviour->SetEnabled(false);
                        behaviour->GetNode().SetActive(false);  // already disabled: nothing more
                        test.Mark("enable");
                        behaviour->GetNode().SetActive(true);
                        behaviour->SetEnabled(true);
                      },
                      {"__DoInit(owner)", "__NativeAwake", "__NativeOnEnable", "frame", "__NativeStart",
                       "disable", "__NativeOnDisable", "enable", "__NativeOnEnable"}},
        LifeCycleCase{"DestroyedWithTheComponent",
                      [](LuaBehaviourLifeCycleTest& test, engine::World& world) {
                        auto* behaviour = LuaBehaviour::Create(&world.CreateNode("panel"), "probe");
                        test.Mark("destroy");
                        // Destroy is deferred, so the list shows "destroy", then "frame", and only
                        // then start, disable and destroy events from that step.
                        world.Destroy(*behaviour);
                        test.Frame();
                      },
                      // Destroying waits for the end of the frame, so the component still starts.
                      {"__DoInit(owner)", "__NativeAwake", "__NativeOnEnable", "destroy", "frame",
                       "__NativeStart", "__NativeOnDisable", "__NativeOnDestroy(owner)"}},
        LifeCycleCase{"DestroyedWithTheNode",
                      [](LuaBehaviourLifeCycleTest& test, engine::World& world) {
                        engine::Node& node = world.CreateNode("panel");
                        // The component sits on a child while the parent is destroyed, so this
                        // also shows that destruction reaches down the tree. No "frame" mark
                        // follows "destroy", as DestroyImmediate relays both closing events before
                        // it returns.
                        LuaBehaviour::Create(&world.CreateNode("child", &node), "probe");
                        test.Frame();
                        test.Mark("destroy");
                        world.DestroyImmediate(node);
                      },
                      {"__DoInit(owner)", "__NativeAwake", "__NativeOnEnable", "frame", "__NativeStart",
                       "destroy", "__NativeOnDisable", "__NativeOnDestroy(owner)"}},
        LifeCycleCase{"SubclassesRelayTheSame",
                      [](LuaBehaviourLifeCycleTest& test, engine::World&) {
                        // Each instantiation finishes its init, awake and enable before the next
                        // one begins, while both start events wait for the shared frame.
                        InstantiateProbe(true, "LuaViewBehaviour");
                        InstantiateProbe(true, "LuaBatBehaviour");
                        test.Frame();
                      },
                      {"__DoInit(owner)", "__NativeAwake", "__NativeOnEnable", "__DoInit(owner)",
                       "__NativeAwake", "__NativeOnEnable", "frame", "__NativeStart", "__NativeStart"}}),
    PrintedCaseName());

}  // namespace
}  // namespace keel::test

namespace keel::test {
namespace {

// A module whose create() gives something other than a table.
constexpr const char* kNumberModule = "return {create = function() return 42 end}";

// Create looks for a component with the same path before adding one. A repeated call for "probe"
// gives back the first component and adds no events, while another path on the same node gives a
// second component.
TEST_F(LuaBehaviourTest, CreateFindsTheComponentOfThePath) {
  engine::Node& node = world().CreateNode("panel");
  LuaBehaviour* first = LuaBehaviour::Create(&node, "probe");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(LuaBehaviour::Create(&node, "probe"), first);
  EXPECT_EQ(Events(), (EventList{"__DoInit(owner)", "__NativeAwake", "__NativeOnEnable"}));

  // Moving to a new state also begins a new event list, so the last expectation shows one set of
  // events for the second component rather than two sets.
  OpenState({{"other", kProbeModule}});
  LuaBehaviour* second = LuaBehaviour::Create(&node, "other");
  EXPECT_NE(second, first);
  EXPECT_EQ(second->LuaPath, "other");
  EXPECT_EQ(node.GetComponents<LuaBehaviour>().size(), 2u);
  EXPECT_EQ(Events(), (EventList{"__DoInit(owner)", "__NativeAwake", "__NativeOnEnable"}));
}

// CreateLuaCtrl can make the table for a component that has not woken. It raises __DoInit alone,
// leaving awake and enable for the activation.
TEST_F(LuaBehaviourTest, CreateLuaCtrlMakesTheTableOnce) {
  engine::Node& root = world().CreateNode("root");
  engine::Node& child = world().CreateNode("child", &root);
  child.SetActive(false);
  child.AddComponent<LuaBehaviour>()->LuaPath = "probe";
  EXPECT_TRUE(Events().empty());

  const script::LuaTable table = LuaBehaviour::CreateLuaCtrl(&child);
  ASSERT_FALSE(table.IsNull());
  EXPECT_EQ(table.Get<LuaBehaviour*>("owner"), child.GetComponent<LuaBehaviour>());
  // Writing through the handle from a second call and reading through the first proves that both
  // refer to one table, not to two equal ones.
  LuaBehaviour::CreateLuaCtrl(&child).Set("seen", true);
  EXPECT_TRUE(table.Get<bool>("seen"));
  EXPECT_EQ(Events(), EventList{"__DoInit(owner)"});
  EXPECT_EQ(ErrorCount(), 0u);

  // A node without the component and a null node both give a null table and log one error each,
  // which makes the total of two below.
  EXPECT_TRUE(LuaBehaviour::CreateLuaCtrl(&root).IsNull());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "root")) << LogText();
  EXPECT_TRUE(LuaBehaviour::CreateLuaCtrl(nullptr).IsNull());
  EXPECT_EQ(ErrorCount(), 2u);
}

// The function gets no self or owner in front: Sum with 2 and 3 gives 5 and "sum". A missing
// function gives an empty optional, whereas an error raised inside the script comes out as
// script::Error.
TEST_F(LuaBehaviourTest, CallLuaFunctionCallsWithTheArgumentsAlone) {
  auto* behaviour = LuaBehaviour::Create(&world().CreateNode("panel"), "probe");
  const std::vector<script::LuaValue> args = lua().DoString("return 2, 3", "=args");

  const auto sum = behaviour->CallLuaFunction("Sum", args);
  ASSERT_TRUE(sum.has_value());
  ASSERT_EQ(sum->size(), 2u);
  EXPECT_EQ((*sum)[0].Number(), 5);
  EXPECT_EQ((*sum)[1].String(), "sum");
  EXPECT_FALSE(behaviour->CallLuaFunction("Missing", args).has_value());
  EXPECT_THROW(behaviour->CallLuaFunction("Sum", {}), script::Error);  // nil + nil

  behaviour->LuaPath.clear();
  EXPECT_FALSE(behaviour->CallLuaFunction("Sum", args).has_value());
  // The path is put back before the state is closed, so the next empty result is due to the closed
  // state and not to the empty path of the check before.
  behaviour->LuaPath = "probe";
  CloseState();
  EXPECT_FALSE(behaviour->CallLuaFunction("Sum", args).has_value());
}

// Two kinds of failure are kept apart. A create() that returns a non-table is logged and leaves a
// component with a null table, so the error surfaces when a function is called. A module that
// cannot be loaded, or has no create to call, throws out of Create itself.
TEST_F(LuaBehaviourTest, ModulesThatGiveNoTable) {
  OpenState({{"number", kNumberModule}, {"plain", "return 7"}, {"nocreate", "return {}"}});
  engine::Node& node = world().CreateNode("panel");

  LuaBehaviour* behaviour = LuaBehaviour::Create(&node, "number");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "number Script Must Return Lua Table with functions!"));
  EXPECT_TRUE(behaviour->GetLuaCtrl().IsNull());
  try {
    behaviour->CallLuaFunction("Sum", {});
    ADD_FAILURE() << "no error";
  } catch (const script::Error& e) {
    EXPECT_EQ(e.Message(), "number: cannot get table!");
  }

  // "plain" returns a number and "nocreate" an empty table, so neither has a create method, and
  // "absent" is not registered, so require fails.
  for (const char* module : {"plain", "nocreate", "absent"}) {
    SCOPED_TRACE(module);
    EXPECT_THROW(LuaBehaviour::Create(&node, module), script::Error);
  }
}

// The module name reaches require as a value: text that would be Lua source if pasted stays a name.
TEST_F(LuaBehaviourTest, ModuleNamesAreNeverReadAsSource) {
  // The text closes a quote and a bracket early. Pasted into require("...") it would run
  // os.exit(1) and end the test process; passed as an argument it is just the key under which the
  // module is registered.
  const std::string name = R"(probe"):x() os.exit(1) --)";
  OpenState({{name, kProbeModule}});
  LuaBehaviour* behaviour = LuaBehaviour::Create(&world().CreateNode("panel"), name);
  EXPECT_FALSE(behaviour->GetLuaCtrl().IsNull());
  EXPECT_EQ(Events(), (EventList{"__DoInit(owner)", "__NativeAwake", "__NativeOnEnable"}));
}

// A hot-fix of LuaModuleUtil::ExecuteScript sees the chunk that makes every component's table.
TEST_F(LuaBehaviourTest, TablesAreMadeThroughExecuteScript) {
  OpenState({{"probe", kProbeModule}});
  std::vector<std::string> chunks;
  // The replacement records the chunk and then runs it, since the component still needs its table
  // from the result.
  LuaModuleUtil::Hotfix0_ExecuteScript.Fill(
      [&](const std::string& code, const std::string& file) -> LuaModuleUtil::Results {
        chunks.push_back(file + ": " + code);
        return lua().DoString(code, file);
      });
  LuaBehaviour* behaviour = LuaBehaviour::Create(&world().CreateNode("panel"), "probe");
  // The hook holds a reference to the local `chunks`, so it has to be cleared before this test
  // returns.
  LuaModuleUtil::Hotfix0_ExecuteScript.Clear();
  EXPECT_FALSE(behaviour->GetLuaCtrl().IsNull());
  // One entry means one chunk per table made. Its text holds no module name, because the name is
  // passed to the function that the chunk returns.
  EXPECT_EQ(chunks,
            (std::vector<std::string>{"chunk: return function(name) return require(name):create() end"}));
}

// Waking still sets isAwaked when there is no state. Start, disable, enable and destroy then pass
// without a report, as there is no table to relay to.
TEST_F(LuaBehaviourTest, WithoutStateRelaysDoNothing) {
  CloseState();
  engine::Node* node = InstantiateProbe(true);
  auto* behaviour = node->GetComponent<LuaBehaviour>();
  EXPECT_TRUE(behaviour->isAwaked);
  Step();
  behaviour->SetEnabled(false);
  behaviour->SetEnabled(true);
  EXPECT_TRUE(behaviour->GetLuaCtrl().IsNull());
  world().DestroyImmediate(*node);
  // Only the two attempts to make the table are reported: on waking and in GetLuaCtrl.
  EXPECT_EQ(ErrorCount(), 2u) << LogText();
  EXPECT_TRUE(Logged(base::LogLevel::Error, "probe Script Must Return Lua Table with functions!"));
}

// A kept component outlives a restart of the scripts: its table belongs to the closed state.
TEST_F(LuaBehaviourTest, TableOfAClosedStateCountsAsNone) {
  auto* behaviour = LuaBehaviour::Create(&world().CreateNode("panel"), "probe");
  Step();
  // Opens a new state while the component still holds a table of the old one. The disable, enable
  // and step that follow must not touch that table, and the new event list stays empty.
  OpenState();
  behaviour->SetEnabled(false);
  behaviour->SetEnabled(true);
  Step();
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(ErrorCount(), 0u) << LogText();
  // CallLuaFunction does not remake a lost table: with a path set and a state open it throws. That
  // differs from the empty optional given when the state is closed.
  EXPECT_THROW(behaviour->CallLuaFunction("Sum", {}), script::Error);

  // GetLuaCtrl makes a table in the new state and catches up on awake and enable, since the
  // component is already woken and enabled. After that, calls work again: 1 and 1 give 2.
  const script::LuaTable table = behaviour->GetLuaCtrl();
  ASSERT_TRUE(table.IsLive());
  EXPECT_EQ(Events(), (EventList{"__DoInit(owner)", "__NativeAwake", "__NativeOnEnable"}));
  const std::vector<script::LuaValue> args = lua().DoString("return 1, 1", "=args");
  EXPECT_EQ(behaviour->CallLuaFunction("Sum", args)->at(0).Number(), 2);
}

// Covers the same calls through the Lua bindings. Several results arrive in Lua as one table
// counted from 1, so 4 and 5 give results[1] == 9, and a missing function gives nil. Comparing
// with == checks that objects and tables keep their identity across the border.
TEST_F(LuaBehaviourTest, ScriptsCreateAndCallComponents) {
  lua().SetGlobal("panel", &world().CreateNode("panel"));
  lua().DoString(R"lua(
    local behaviour = LuaBehaviour.Create(panel, 'probe')
    assert(LuaBehaviour.Create(panel, 'probe') == behaviour)
    assert(behaviour:GetLuaCtrl() == LuaBehaviour.CreateLuaCtrl(panel))
    assert(behaviour:GetLuaCtrl().owner == behaviour)
    assert(behaviour.LuaPath == 'probe' and behaviour.isAwaked)
    local results = behaviour:CallLuaFunction('Sum', {4, 5})
    assert(results[1] == 9 and results[2] == 'sum')
    assert(behaviour:CallLuaFunction('Missing', {}) == nil)
  )lua",
                 "=test");
  EXPECT_EQ(ErrorCount(), 0u) << LogText();
}

}  // namespace
}  // namespace keel::test

namespace keel::test {
namespace {

// The calls get no fixture, so they reach the world through World::Current(). The cast on the null
// pointer matters because std::any keeps the exact type: a bare nullptr would be stored as
// std::nullptr_t and not match LuaBehaviour*.
INSTANTIATE_TEST_SUITE_P(
    BehaviourSlots, HotfixHookTest,
    ::testing::Values(HookCase{"LuaBehaviour", "__Hotfix0_Create", static_cast<LuaBehaviour*>(nullptr),
                               Returns<LuaBehaviour*>([] {
                                 return LuaBehaviour::Create(&engine::World::Current().CreateNode("n"), "m");
                               })},
                      HookCase{"LuaBehaviour", "__Hotfix0_OnWake", std::any(),
                               [](const std::any&) {
                                 auto* behaviour =
                                     engine::World::Current().CreateNode("n").AddComponent<LuaBehaviour>();
                                 // With OnWake replaced, the engine still counts the component as
                                 // woken, while isAwaked stays false because the method's own body
                                 // did not run.
                                 return behaviour->IsWoken() && !behaviour->isAwaked;
                               }},
                      HookCase{"LuaModuleUtil", "__Hotfix1_ExecuteScript", true,
                               [](const std::any&) {
                                 LuaModuleUtil::Results ret;
                                 // The digit in the slot name picks the overload: this one, with
                                 // the `ret` parameter, is slot 1, and the one returning Results
                                 // is slot 0.
                                 return LuaModuleUtil::ExecuteScript("return 1", ret, "chunk");
                               }}),
    HookCaseName);

using BehaviourHotfixTest = ClientTest;

// Constructor hooks run after the body, with the new component as the instance.
TEST_F(BehaviourHotfixTest, ConstructorSlotsGetTheNewComponent) {
  auto filler = std::make_shared<RecordingFiller>(std::any());
  ASSERT_TRUE(script::HotfixRegistry::Instance().Find("LuaViewBehaviour", "_c__Hotfix0_ctor")->Fill(filler));
  auto* view = world().CreateNode("view").AddComponent<LuaViewBehaviour>();
  ASSERT_EQ(filler->seen.size(), 1u);
  // any_cast throws on any other stored type, so this checks the exact pointer type handed to the
  // hook as well as its value.
  EXPECT_EQ(std::any_cast<LuaViewBehaviour*>(filler->seen[0]), view);
}

using BehaviourScriptHotfixTest = ScriptHostTest;

// Scripts fill the slots through the hotfix table: every argument and result must reach them.
TEST_F(BehaviourScriptHotfixTest, ScriptsReplaceTheMethods) {
  const auto set = lua().GetGlobal<script::LuaTable>("hotfix").Get<script::LuaFunction>("set");
  const auto anyFunction = lua().GetGlobal<script::LuaFunction>("print");
  for (const char* cls : {"LuaBehaviour", "LuaViewBehaviour", "LuaModuleUtil", "ExpandTransform"}) {
    for (std::string_view slot : script::HotfixRegistry::Instance().Slots(cls)) {
      SCOPED_TRACE(std::string(cls) + "." + std::string(slot));
      EXPECT_NO_THROW(set.Call(cls, std::string(slot), anyFunction));
    }
  }
  // Drops the print hooks, so that the methods used below are replaced by the three functions set
  // next and nothing else.
  script::HotfixRegistry::Instance().ClearAll();

  lua().DoString(R"lua(
    hotfix.set('LuaBehaviour', '__Hotfix0_Init', function(self) events[#events + 1] = 'Init ' .. self.LuaPath end)
    hotfix.set('LuaBehaviour', '__Hotfix0_CallLuaFunction', function(self, name, args) return {name, #args} end)
    hotfix.set('LuaModuleUtil', '__Hotfix0_SetOutLetWithSceneNode', function(t, node) t.bound = node.name end)
  )lua",
                 "=FixHost");
  // With Init replaced, the probe module's own events are absent and the list holds just the line
  // from the hook. No table is needed afterwards, since CallLuaFunction is replaced too.
  LuaBehaviour* behaviour = LuaBehaviour::Create(&world().CreateNode("panel"), "probe");
  EXPECT_EQ(Events(), EventList{"Init probe"});

  // Three arguments go in, so the hook returns "Sum" and 3. The Lua table it returns comes back as
  // a vector of two values.
  const auto results = behaviour->CallLuaFunction("Sum", lua().DoString("return 1, 2, 3", "=args"));
  ASSERT_TRUE(results.has_value());
  ASSERT_EQ(results->size(), 2u);
  EXPECT_EQ((*results)[0].String(), "Sum");
  EXPECT_EQ((*results)[1].Number(), 3);

  script::LuaTable table = lua().NewTable();
  // A second handle to the same Lua table, because SetOutLetWithSceneNode can release the handle
  // it is given. Reading through this one works either way.
  const script::LuaTable kept = table;
  LuaModuleUtil::SetOutLetWithSceneNode(table, &behaviour->GetNode());
  EXPECT_EQ(kept.Get<std::string>("bound"), "panel");
  EXPECT_EQ(ErrorCount(), 0u) << LogText();
}

}  // namespace
}  // namespace keel::test
