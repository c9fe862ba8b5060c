/*
 * Declares small C++ classes through Class<T>(binder, name) and checks what Lua then sees of them:
 * overload choice, nested tables, inheritance, member access and error texts. SetUp() fills the
 * binder but leaves the state closed, so a test can add declarations of its own before Open()
 * builds the Lua state from them. Most checks then send a Lua expression through Show() and
 * compare the rendered value or error. The surface test needs no state, since it lists the binder
 * and the hot-fix registry directly. Static members are shared by all the tests in the process, so
 * TearDown() puts back their starting values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "BridgeTest.h"
#include "script/Class.h"
#include "script/HotfixRegistry.h"
#include "script/ScriptSurface.h"

namespace script::testing {
namespace {

using base::LogLevel;

// The values are spelled out because scripts see them as plain numbers, here up=1 and down=-1, one
// of them negative.
enum class Direction { Up = 1, Down = -1 };

// Bound with overloaded constructors, accessors, fields and statics, so that one class covers the
// reading, writing and refusal of members.
struct Counter {
  Counter() = default;
  explicit Counter(int start) : value(start) {}
  Counter(int start, std::string name) : value(start), name(std::move(name)) {}

  int Get() const { return value; }
  void Set(int v) { value = v; }

  int value = 0;
  std::string name = "counter";
  // Being const, this can be bound with the same Field() call as name and still has to refuse
  // assignment from scripts.
  const int limit = 10;

  // Scripts can write created and mode, and the values outlive the fixture, so a change made here
  // also needs its reset in TearDown().
  static inline int created = 0;
  static inline const std::string kind = "counting";
  static inline std::string mode = "up";
};

// Bound without a constructor: scripts can use its statics, but calling app.ui.Panel() fails.
struct Panel {
  static std::string Version() { return "panel 1"; }
  static inline int width = 100;
  virtual ~Panel() = default;
  std::string Title() const { return "plain"; }
};
// Empty on purpose, so Version, width and Title can reach scripts through it by way of the base
// class alone.
struct FancyPanel : Panel {};

// Bound as "n", which is also the prefix of "n.Inner", so one Lua table has to serve as a class
// and as a namespace.
struct Namespaced {};

// A class that scripts reach only through its hot-fix slots.
struct Listed {
  KEEL_HOTFIX_SLOT(Hotfix0_Show, void());
  KEEL_HOTFIX_SLOT(Hotfix1_Show, void(int));
};
// Registration goes to the shared HotfixRegistry and not to the fixture's binder, which is why
// Listed can appear in the surface listing although SetUp() does not bind it.
KEEL_REGISTER_HOTFIX(Listed, Hotfix0_Show);
KEEL_REGISTER_HOTFIX(Listed, Hotfix1_Show);
struct Inner {};
struct Outer : Inner {};

// Holds the common declarations. Each test that needs Lua calls Open() itself, after any
// declarations it adds.
class BinderTest : public BridgeTest {
 protected:
  void SetUp() override {
    // Repeating a name adds an overload, and the order matters: Pick(int) stands before
    // Pick(double), so 1 gives "int", while 1.5 is refused by the first and falls through to the
    // second. With double first, it would take whole numbers too.
    Class<Counter>(binder, "Counter")
        .Constructor<>()
        .Constructor<int>()
        .Constructor<int, std::string>()
        .Property("value", &Counter::Get, &Counter::Set)
        .Property("doubled", [](const Counter& c) { return c.value * 2; })
        .Field("name", &Counter::name)
        .Field("limit", &Counter::limit)
        .Method("Add", [](Counter& c, int n) { return c.value += n; })
        .Method("Add", [](Counter& c, const std::string& s) { return c.name += s; })
        .Method("Get", &Counter::Get)
        .StaticField("created", &Counter::created)
        .StaticField("kind", &Counter::kind)
        .StaticProperty(
            "mode", [] { return Counter::mode; }, [](const std::string& m) { Counter::mode = m; })
        .StaticProperty("twiceCreated", [] { return Counter::created * 2; })
        .StaticFunction("Pick", [](int) { return "int"; })
        .StaticFunction("Pick", [](double) { return "double"; })
        .StaticFunction("Pick", [](const std::string&) { return "string"; })
        .StaticFunction("Pick", [](int, int) { return "int, int"; })
        .StaticFunction("Pick", [](const Counter&) { return "counter"; })
        .StaticFunction("Pick", [](int, std::optional<std::string>) { return "int, optional string"; })
        .Enum("Steps", {{"one", 1}, {"many", 1000}})
        .Enum<Direction>("Direction", {{"up", Direction::Up}, {"down", Direction::Down}});
    Class<Panel>(binder, "app.ui.Panel")
        .StaticFunction("Version", &Panel::Version)
        .StaticField("width", &Panel::width)
        .Method("Title", &Panel::Title);
    // Base<Panel>() is what links the two tables; deriving in C++ does not by itself tell the
    // binder anything.
    Class<FancyPanel>(binder, "app.ui.FancyPanel").Base<Panel>().Constructor<>();
    // "m" sorts first and pulls in its base "n.Inner" before the class "n" exists.
    Class<Outer>(binder, "m").Base<Inner>();
    // Declared before "n", so the table for "n" must come out whole whichever of the two names is
    // met first.
    Class<Inner>(binder, "n.Inner").StaticFunction("Where", [] { return "inner"; });
    Class<Namespaced>(binder, "n").StaticFunction("Where", [] { return "n"; });
  }
  // The binder and state are rebuilt with the fixture, but these statics are not. Without the
  // reset, a test that sets created to 5 would change what a later one reads.
  void TearDown() override {
    Counter::created = 0;
    Counter::mode = "up";
    Panel::width = 100;
  }
};

TEST_F(BinderTest, OverloadsAreTriedInOrderByArgumentTypes) {
  Open();
  // A Lua expression and the exact text Show() must give for it, errors included.
  struct Case {
    std::string call;
    std::string shown;
  };
  // 2^40 is whole but too large for int, so it lands on the double overload. Pick(1, 2.5) fails
  // because 2.5 is neither an int nor a string, and the error lists the argument types received.
  // Counter(2):Add(3) gives 2 + 3 = 5, while Add('!') picks the string overload and extends the
  // default name to "counter!".
  const std::vector<Case> cases = {
      {"Counter.Pick(1)", "\"int\""},
      {"Counter.Pick(1.5)", "\"double\""},
      {"Counter.Pick(2^40)", "\"double\""},
      {"Counter.Pick('a')", "\"string\""},
      {"Counter.Pick(1, 2)", "\"int, int\""},
      {"Counter.Pick(1, 'b')", "\"int, optional string\""},
      {"Counter.Pick(Counter())", "\"counter\""},
      {"Counter.Pick(1, 2.5)", "error: test:1: Counter.Pick: no overload takes (number, number)"},
      {"Counter.Pick(true)", "error: test:1: Counter.Pick: no overload takes (boolean)"},
      {"Counter.Pick()", "error: test:1: Counter.Pick: no overload takes ()"},
      {"Counter(4, 'four').name", "\"four\""},
      {"Counter(4).value", "4"},
      {"Counter().value", "0"},
      {"Counter('x')", "error: test:1: Counter: no overload takes (string)"},
      {"Counter(2):Add(3)", "5"},
      {"Counter(2):Add('!')", "\"counter!\""},
      {"Counter(2):Add({})", "error: test:1: Counter.Add: no overload takes (table)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(c.call), c.shown) << c.call;
}

// A class may sit inside the table of another class, and a prefix that is no class, such as
// app.ui, is an ordinary table.
TEST_F(BinderTest, DottedNamesMakeNestedTables) {
  Open();
  EXPECT_EQ(Show("app.ui.Panel.Version()"), "\"panel 1\"");
  EXPECT_EQ(Show("type(app.ui)"), "\"table\"");
  EXPECT_EQ(Show("n.Where()"), "\"n\"");
  EXPECT_EQ(Show("n.Inner.Where()"), "\"inner\"");
  // Statics of the base class show through the derived class table; instances carry its methods.
  EXPECT_EQ(Show("app.ui.FancyPanel.Version()"), "\"panel 1\"");
  EXPECT_EQ(Show("app.ui.FancyPanel.width"), "100");
  EXPECT_EQ(Show("app.ui.FancyPanel():Title()"), "\"plain\"");
  // No constructor is bound for Panel, so its table cannot be called and the message is Lua's own.
  EXPECT_EQ(Show("app.ui.Panel()"), "error: test:1: attempt to call field 'Panel' (a table value)");
  // getmetatable() returns a string only when the metatable has a __metatable field, which also
  // keeps scripts from reaching or replacing the real metatable.
  EXPECT_EQ(Show("getmetatable(app.ui.Panel)"), "\"app.ui.Panel\"");
  EXPECT_EQ(Show("getmetatable(app.ui.FancyPanel())"), "\"app.ui.FancyPanel\"");
}

TEST_F(BinderTest, PropertiesFieldsAndStaticsReadAndWrite) {
  Open();
  // The variable c is global so that C++ can fetch it below. Counter.extra is undeclared: a class
  // table accepts new keys, whereas an instance refuses them.
  Run(R"lua(
    c = Counter(3)
    c.value = 7
    c.name = 'renamed'
    Counter.created = 5
    Counter.mode = 'down'
    Counter.extra = 'mine'
  )lua");
  // Shares ownership of the object the script made, so the later checks on counter see the
  // script's writes and not a copy.
  auto counter = lua->GetGlobal<std::shared_ptr<Counter>>("c");
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->value, 7);
  EXPECT_EQ(counter->name, "renamed");
  EXPECT_EQ(Counter::created, 5);
  EXPECT_EQ(Counter::mode, "down");

  struct Case {
    std::string expression;
    std::string shown;
  };
  // The values follow from the chunk above: doubled is 7 * 2 and twiceCreated is 5 * 2. Reading an
  // unknown member gives nil, although writing one is an error.
  const std::vector<Case> cases = {
      {"c.doubled", "14"},
      {"c.limit", "10"},
      {"c:Get()", "7"},
      {"c.unknown", "nil"},
      {"Counter.created", "5"},
      {"Counter.twiceCreated", "10"},
      {"Counter.kind", "\"counting\""},
      {"Counter.mode", "\"down\""},
      {"Counter.extra", "\"mine\""},
      {"Counter.Steps", "{many=1000,one=1}"},
      {"Counter.Direction", "{down=-1,up=1}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(c.expression), c.shown) << c.expression;

  const std::vector<Case> writes = {
      {"c.doubled = 1", "error: test:1: Counter.doubled is read-only"},
      {"c.limit = 1", "error: test:1: Counter.limit is read-only"},
      {"Counter.kind = 'x'", "error: test:1: Counter.kind is read-only"},
      {"Counter.twiceCreated = 1", "error: test:1: Counter.twiceCreated is read-only"},
      {"c.Get = 1", "error: test:1: cannot assign to the method Counter.Get"},
      {"c.unknown = 1", "error: test:1: Counter has no member 'unknown'"},
      {"c.value = 'x'", "error: test:1: bad value for 'Counter.value' (number expected, got string)"},
      {"Counter.created = 1.5",
       "error: test:1: bad value for 'Counter.created' (number has no integer representation)"},
  };
  // An assignment is a statement and cannot stand in an expression, so it is wrapped in a function
  // that is called at once.
  for (const Case& c : writes)
    EXPECT_EQ(Show("(function() " + c.expression + " end)()"), c.shown) << c.expression;
  // A refused write must leave the old value in place, for instance fields and statics alike.
  EXPECT_EQ(counter->value, 7);
  EXPECT_EQ(Counter::created, 5);
}

TEST_F(BinderTest, ConflictingDeclarationsAreLoggedAndIgnored) {
  // Left unbound, so that Orphan names a base class the binder does not know.
  struct Stranger {};
  struct Orphan : Stranger {};
  // Declaring the same type under the same name again extends it: Reset is added, while doubled is
  // refused because SetUp() made it a property.
  Class<Counter>(binder, "Counter").Method("doubled", &Counter::Get).Method("Reset", [](Counter& c) {
    c.value = 0;
  });
  // One type cannot have two names, and in the next line a name already taken cannot pass to
  // another type. Both messages quote the name the type was first bound under.
  Class<Counter>(binder, "Renamed").StaticFunction("Hidden", [] { return 1; });
  Class<Panel>(binder, "Counter");
  Class<Counter>(binder, "Counter").Field("value", &Counter::value);
  Class<Orphan>(binder, "Orphan").Base<Stranger>();
  // Opened after the conflicts, so the checks below also show that the state still comes up with
  // the surviving declarations.
  Open();
  EXPECT_TRUE(Logged(LogLevel::Error, "Counter.doubled is a property; the function is not bound"));
  EXPECT_TRUE(Logged(LogLevel::Error, "class 'Renamed' clashes with the bound class 'Counter'"));
  EXPECT_TRUE(Logged(LogLevel::Error, "class 'Counter' clashes with the bound class 'app.ui.Panel'"));
  EXPECT_TRUE(Logged(LogLevel::Error, "Counter.value is declared twice"));
  EXPECT_TRUE(Logged(LogLevel::Error, "the base class of Orphan is not bound"));
  EXPECT_EQ(Show("Renamed"), "nil");
  // The declaration added to stays whole.
  EXPECT_EQ(Show("Counter(5).doubled"), "10");
  EXPECT_EQ(Show("Counter(5):Reset()"), "nil");
  // Every Counter(5) is a new object, so the Reset() above does not touch this one.
  EXPECT_EQ(Show("Counter(5).value"), "5");
}

// The listing kept in docs/script-api.txt: one line per member, grouped by class, in a stable order.
TEST_F(BinderTest, SurfaceListsEachClassThenItsMembersAndSlotsOnePerLine) {
  const std::vector<std::string> lines = ScriptSurface(binder, HotfixRegistry::Instance());
  // Matches member lines, a class line with a base and a class line without one. The dot or space
  // after the name keeps longer names out, but a name that is also a prefix would take in nested
  // classes: "n" would match "n.Inner.Where".
  auto block = [&](std::string_view name) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
      if (line.starts_with(std::string(name) + ".") || line.starts_with("class " + std::string(name) + " ") ||
          line == "class " + std::string(name)) {
        found.push_back(line);
      }
    }
    return found;
  };
  // Members sort with capitals before small letters, so Steps precedes created. Enum entries keep
  // their declared order, unlike in dump(), and constructors are listed under "new".
  EXPECT_EQ(block("Counter"), (std::vector<std::string>{
                                  "class Counter",
                                  "Counter.Add : method x2",
                                  "Counter.Direction : enum up=1 down=-1",
                                  "Counter.Get : method",
                                  "Counter.Pick : static function x6",
                                  "Counter.Steps : enum one=1 many=1000",
                                  "Counter.created : static property, read-write",
                                  "Counter.doubled : property, read-only",
                                  "Counter.kind : static property, read-only",
                                  "Counter.limit : property, read-only",
                                  "Counter.mode : static property, read-write",
                                  "Counter.name : property, read-write",
                                  "Counter.new : constructor x3",
                                  "Counter.twiceCreated : static property, read-only",
                                  "Counter.value : property, read-write",
                              }));
  // Inherited members are not repeated; the class line names the base instead.
  EXPECT_EQ(block("app.ui.FancyPanel"), (std::vector<std::string>{"class app.ui.FancyPanel : app.ui.Panel",
                                                                  "app.ui.FancyPanel.new : constructor"}));
  // A class with hot-fix slots and no binding shows its slots alone, together.
  EXPECT_EQ(block("Listed"), (std::vector<std::string>{"Listed.__Hotfix0_Show : hot-fix slot",
                                                       "Listed.__Hotfix1_Show : hot-fix slot"}));
  // Classes come in name order, each block together.
  std::vector<std::string> heads;
  for (const std::string& line : lines) {
    // "class " takes 6 characters and the name ends at the next space: "class m : n.Inner" gives
    // "m". Without a base no space is found, and substr() stops at the end of the line.
    if (line.starts_with("class ")) heads.push_back(line.substr(6, line.find(' ', 6) - 6));
  }
  EXPECT_TRUE(std::is_sorted(heads.begin(), heads.end()));
  EXPECT_EQ(ScriptSurface(binder, HotfixRegistry::Instance()), lines)
      << "the same binder lists the same lines";
}

}  // namespace
}  // namespace script::testing
