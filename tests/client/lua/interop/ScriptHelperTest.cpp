/*
 * Drives ScriptHelper from Lua to build types, containers and delegates by type name, and checks
 * both their results and the wording of their errors. Show evaluates an expression and returns its
 * value as text, or "error: " with the message if it raises, so one comparison serves success and
 * failure alike. Scripts run by Run leave globals that later Show calls read. Engine objects are
 * handed over with SetGlobal, and where a test destroys one it steps the world before looking
 * again.
 */
#include "client/lua/interop/ScriptHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientLuaTest.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"

namespace keel::test {
namespace {

using ScriptHelperTest = ClientLuaTest;

TEST_F(ScriptHelperTest, DelegateTypesTakeUpToTheirParameterCounts) {
  struct Case {
    const char* types;
    const char* action;
    const char* callback;
  };
  // No list and an empty list both mean no parameters. The limits differ, 4 for an Action and 3
  // for a Callback, so the row with four types succeeds for one and fails for the other.
  const std::vector<Case> cases = {
      {"nil", "Action", "Callback"},
      {"{}", "Action", "Callback"},
      {"{'int'}", "Action<int>", "Callback<int>"},
      {"{'int', 'string'}", "Action<int,string>", "Callback<int,string>"},
      {"{'int', 'string', 'bool'}", "Action<int,string,bool>", "Callback<int,string,bool>"},
      {"{'int', 'string', 'bool', 'engine.Node'}", "Action<int,string,bool,engine.Node>",
       "error: test:1: ScriptHelper.MakeGenericCallbackType: a Callback takes at most 3 parameter types, not "
       "4"},
      {"{'int', 'int', 'int', 'int', 'int'}",
       "error: test:1: ScriptHelper.MakeGenericActionType: an Action takes at most 4 parameter types, not 5",
       "error: test:1: ScriptHelper.MakeGenericCallbackType: a Callback takes at most 3 parameter types, not "
       "5"},
  };
  for (const Case& c : cases) {
    const std::string types = c.types;
    // Show puts quotes around a string value but not around an error, so stripping them only when
    // present lets both kinds of result be compared as plain text.
    const auto nameOf = [&](const char* maker) {
      const std::string shown = Show("ScriptHelper." + std::string(maker) + "(" + types + ").Name");
      return shown.front() == '"' ? shown.substr(1, shown.size() - 2) : shown;
    };
    EXPECT_EQ(nameOf("MakeGenericActionType"), c.action) << types;
    EXPECT_EQ(nameOf("MakeGenericCallbackType"), c.callback) << types;
  }
  EXPECT_EQ(Show("ScriptHelper.MakeGenericActionType({'Vector9'})"),
            "error: test:1: bad argument #1 to 'ScriptHelper.MakeGenericActionType' (element 1: no type is "
            "named 'Vector9')");
}

// Every class the binder knows is a type by its script name, the client's included, and so are the
// engine's value types.
TEST_F(ScriptHelperTest, EveryBoundClassAndValueTypeIsKnownByName) {
  for (const char* name :
       {"engine.Node", "engine.UI.Button", "LuaBehaviour", "HostRunner", "RoutineRunner", "UILuaOutlet",
        "GameLua", "ScriptList", "engine.Vector2", "engine.Vector3", "engine.Color", "engine.Rect"}) {
    // Making a list is the probe here: it has to resolve the element type by name, and the name of
    // the resulting type repeats it.
    EXPECT_EQ(Show("ScriptHelper.CreateListInstance('" + std::string(name) + "').Type.Name"),
              "\"List<" + std::string(name) + ">\"")
        << name;
  }
  Run(R"lua(
    points = ScriptHelper.CreateArrayInstance("engine.Vector3", 2)
    points:Set(1, {x = 1, y = 2, z = 3})
    tints = ScriptHelper.CreateDictionaryInstance("string", "engine.Color")
  )lua");
  // Indexes start at 0, and an element that was never set has zero fields.
  EXPECT_EQ(Show("{points:Get(0).x, points:Get(1).z}"), "{[1]=0,[2]=3}");
}

TEST_F(ScriptHelperTest, ArraysHaveAFixedLengthOfTypedElements) {
  Run(R"lua(
    ints = ScriptHelper.CreateArrayInstance("int", 3)
    ints:Set(1, 7)
    names = ScriptHelper.CreateArrayInstance("string", 2)
    nodes = ScriptHelper.CreateArrayInstance("engine.Node", 1)
  )lua");
  EXPECT_EQ(Show("{ints.Length, ints:Get(0), ints:Get(1), ints.Type.Name}"),
            R"({[1]=3,[2]=0,[3]=7,[4]="int[]"})");
  // Unset strings are empty and unset objects are nil. The nil leaves no second field in the
  // table, which is why only one is shown.
  EXPECT_EQ(Show("{names:Get(1), nodes:Get(0)}"), R"({[1]=""})");
  EXPECT_EQ(Show("ints:Set(0, 'seven')"), "error: test:1: ScriptArray.Set: number expected, got string");
  // A fraction is refused rather than rounded, even though it is a number.
  EXPECT_EQ(Show("ints:Set(0, 1.5)"), "error: test:1: ScriptArray.Set: number has no integer representation");
  EXPECT_EQ(Show("ints:Get(3)"), "error: test:1: ScriptArray.Get: index 3 is outside the int[] of length 3");
  // Only the first 36 characters are compared, enough to show that the length, argument 2, is what
  // was rejected.
  EXPECT_EQ(Show("ScriptHelper.CreateArrayInstance('int', -1)").substr(0, 36),
            "error: test:1: bad argument #2 to 'S");
}

TEST_F(ScriptHelperTest, ListsOfEngineObjectsForgetDestroyedOnes) {
  engine::Node& first = world().CreateNode("first");
  engine::Node& second = world().CreateNode("second");
  lua->SetGlobal("first", &first);
  lua->SetGlobal("second", &second);
  Run(R"lua(
    nodes = ScriptHelper.CreateListInstance("engine.Node")
    nodes:Add(second)
    nodes:Insert(0, first)
    nodes:Add(second)
    nodes:RemoveAt(2)
  )lua");
  // After the insertion at 0 the list is first, second, second, and RemoveAt(2) drops the last.
  // Get returns the same script object that was put in, as rawequal shows.
  EXPECT_EQ(Show("{nodes.Count, rawequal(nodes:Get(0), first), nodes:Get(1).name, nodes:Contains(second)}"),
            R"({[1]=2,[2]=true,[3]="second",[4]=true})");
  EXPECT_EQ(Show("nodes:Add(5)"), "error: test:1: ScriptList.Add: engine.Node expected, got number");
  EXPECT_EQ(Show("nodes:Insert(3, first)"),
            "error: test:1: ScriptList.Insert: index 3 is outside the List<engine.Node> of 2 elements");

  world().Destroy(second);
  Step();
  // The destroyed node keeps its slot: Count stays 2 and Get(1) gives nil, so the indexes of other
  // elements do not shift.
  EXPECT_EQ(Show("{nodes.Count, nodes:Get(1)}"), "{[1]=2}");
  Run("nodes:Clear()");
  EXPECT_EQ(Show("nodes.Count"), "0");
}

TEST_F(ScriptHelperTest, DictionariesKeepTheirKeysInOrder) {
  Run(R"lua(
    scores = ScriptHelper.CreateDictionaryInstance("string", "int")
    scores:Add("b", 2)
    scores:Add("a", 1)
    scores:Set("b", 20)
    scores:Set("c", 3)
  )lua");
  // The order is that of first insertion, not alphabetical. Set on an existing key replaces the
  // value in place, so "b" stays ahead of "a", while Set on a new key appends it.
  EXPECT_EQ(Show("{scores.Count, scores:Get('b'), scores:ContainsKey('z'), scores:Keys()}"),
            R"({[1]=3,[2]=20,[3]=false,[4]={[1]="b",[2]="a",[3]="c"}})");
  // Add refuses a key that is present and Get refuses one that is absent. Set does neither, and
  // Remove reports absence by returning false.
  EXPECT_EQ(Show("scores:Add('a', 5)"),
            "error: test:1: ScriptDictionary.Add: the key is already in the Dictionary<string,int>");
  EXPECT_EQ(Show("scores:Get('z')"),
            "error: test:1: ScriptDictionary.Get: the key is not in the Dictionary<string,int>");
  EXPECT_EQ(Show("scores:Set(1, 1)"), "error: test:1: ScriptDictionary.Set: string expected, got number");
  EXPECT_EQ(Show("{scores:Remove('a'), scores:Remove('a'), scores:Keys()}"),
            R"({[1]=true,[2]=false,[3]={[1]="b",[2]="c"}})");
}

TEST_F(ScriptHelperTest, ContainersOfContainersCheckTheInnerType) {
  // A type argument may be a name or a type made earlier, which is how generic types are nested.
  Run(R"lua(
    listOfInts = ScriptHelper.MakeGenericListType("int")
    byName = ScriptHelper.MakeGenericDictionaryType("string", listOfInts)
    byWord = ScriptHelper.CreateDictionaryInstance("string", listOfInts)
    inner = ScriptHelper.CreateListInstance("int")
    inner:Add(4)
    byWord:Set("four", inner)
  )lua");
  EXPECT_EQ(Show("{byName.Name, byWord.Type.Name, byWord:Get('four'):Get(0)}"),
            R"({[1]="Dictionary<string,List<int>>",[2]="Dictionary<string,List<int>>",[3]=4})");
  // The inner list is held by reference, so a change made through either variable is seen through
  // both.
  EXPECT_EQ(Show("rawequal(byWord:Get('four'), inner)"), "true");
  EXPECT_EQ(Show("byWord:Set('words', ScriptHelper.CreateListInstance('string'))"),
            "error: test:1: ScriptDictionary.Set: List<int> expected, got List<string>");
  EXPECT_EQ(Show("ScriptHelper.CreateListInstance(listOfInts).Type.Name"), R"("List<List<int>>")");
}

TEST_F(ScriptHelperTest, DelegatesCallTheNamedMethodOfTheirTarget) {
  engine::Node& node = world().CreateNode("node");
  lua->SetGlobal("node", &node);
  // A string target names a global table, and its function is called without a self argument: Note
  // receives "x" and 3 directly. With a node as the target, SetActive acts on that node.
  Run(R"lua(
    Game = {seen = {}}
    function Game.Note(text, count) Game.seen[#Game.seen + 1] = text .. count end
    hide = ScriptHelper.CreateActionDelegate(node, "SetActive", {"bool"})
    note = ScriptHelper.CreateCallbackDelegate("Game", "Note", {"string", "int"})
  )lua");
  Run("hide:Invoke(false); note:Invoke('x', 3)");
  EXPECT_FALSE(node.ActiveSelf());
  EXPECT_EQ(Show("{hide.Type.Name, note.Type.Name, Game.seen}"),
            R"({[1]="Action<bool>",[2]="Callback<string,int>",[3]={[1]="x3"}})");

  // A missing argument is reported as a wrong type for its position, a surplus one as a wrong
  // count. A number is not turned into a string, although Lua's own concatenation would do so.
  EXPECT_EQ(Show("note:Invoke('x')"), "error: test:1: ScriptDelegate.Invoke: number expected, got no value");
  EXPECT_EQ(Show("hide:Invoke(true, 1)"),
            "error: test:1: ScriptDelegate.Invoke: Action<bool> takes 1 arguments, not 2");
  EXPECT_EQ(Show("note:Invoke(1, 2)"), "error: test:1: ScriptDelegate.Invoke: string expected, got number");
}

TEST_F(ScriptHelperTest, DelegatesOfMissingMethodsOrTargetsAreRefused) {
  engine::Node& node = world().CreateNode("node");
  lua->SetGlobal("node", &node);
  struct Case {
    const char* call;
    const char* error;
  };
  // The refusal comes when the delegate is created, not at its first call. In the last case the
  // table has no Note either, but the parameter count is what gets reported.
  const std::vector<Case> cases = {
      {"ScriptHelper.CreateActionDelegate(node, 'Fly')",
       "error: test:1: ScriptHelper.CreateActionDelegate: engine.Node has no method 'Fly'"},
      {"ScriptHelper.CreateActionDelegate('Nowhere.Game', 'Note')",
       "error: test:1: ScriptHelper.CreateActionDelegate: no class table is named 'Nowhere.Game'"},
      {"ScriptHelper.CreateCallbackDelegate(42, 'Note')",
       "error: test:1: ScriptHelper.CreateCallbackDelegate: a host object, a script table or a "
       "class name expected, got number"},
      {"ScriptHelper.CreateCallbackDelegate({}, 'Note', {'int', 'int', 'int', 'int'})",
       "error: test:1: ScriptHelper.CreateCallbackDelegate: a Callback takes at most 3 parameter types, not "
       "4"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(c.call), c.error) << c.call;
}

TEST_F(ScriptHelperTest, StaticDelegatesCallTheFunctionsOfBoundClasses) {
  engine::Node& node = world().CreateNode("doomed");
  lua->SetGlobal("node", &node);
  // With a class name as the target, Destroy is called as a static function and the node is its
  // argument. The Lua variable still exists afterwards, so IsNull is what tells that the object
  // behind it is gone.
  Run(R"lua(
    destroy = ScriptHelper.CreateActionDelegate("engine.Object", "Destroy", {"engine.Node"})
    destroy:Invoke(node)
  )lua");
  Step();
  EXPECT_EQ(Show("IsNull(node)"), "true");
}

TEST_F(ScriptHelperTest, AddMissingComponentAddsOnlyWhenThereIsNone) {
  engine::Node& node = world().CreateRectNode("panel");
  auto* image = node.AddComponent<engine::Image>();
  lua->SetGlobal("node", &node);
  lua->SetGlobal("image", image);

  EXPECT_EQ(Show("rawequal(ScriptHelper.AddMissingComponent(node, 'engine.UI.Image'), image)"), "true");
  Run("text = ScriptHelper.AddMissingComponent(node, 'engine.UI.Text')");
  // Had the call for the existing Image added a second one, the count would be 4.
  EXPECT_EQ(node.Components().size(), 3u);
  EXPECT_EQ(Show("rawequal(ScriptHelper.AddMissingComponent(node, 'engine.UI.Text'), text)"), "true");
  // An unknown component name gives nil here, unlike the unknown type names above, which raise
  // errors.
  EXPECT_EQ(Show("ScriptHelper.AddMissingComponent(node, 'NoSuchComponent')"), "nil");
}

}  // namespace
}  // namespace keel::test
