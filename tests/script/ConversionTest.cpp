/*
 * Checks how values cross between C++ and Lua, in both directions and at the limits of each type.
 * The first test calls echo functions from Lua, so an argument is converted on the way in and
 * again on the way out. The others start from C++: they set and read globals, work on tables
 * through LuaTable, and take apart the LuaValue results of a chunk. A failed conversion shows up
 * as a Lua error text when the call came from a script and as a thrown Error when C++ asked for
 * the value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "BridgeTest.h"
#include "script/Class.h"

namespace script::testing {
namespace {

// The underlying type sets the range that scripts may pass: 200 fits std::uint8_t, while 256 is
// refused with a message that names uint8.
enum class Color : std::uint8_t { Red = 1, Blue = 200 };

// Each function hands its argument back, so that one call tests the conversion both ways.
struct Probe {
  // Takes and returns T by value, so the instantiation alone decides which conversion a bound name
  // tests.
  template <class T>
  static T Echo(T value) {
    return value;
  }
};

// The tests here share one set of bindings and declare nothing more, so the fixture can open the
// state itself.
class ConversionTest : public BridgeTest {
 protected:
  void SetUp() override {
    // The lambdas cover types that cannot simply be echoed. View and CString copy their text into
    // a std::string, so the result does not depend on memory that belongs to Lua, and CString
    // turns a null pointer into "null" before it can reach the std::string constructor. Twice
    // checks for an empty std::function, because calling one would throw std::bad_function_call.
    Class<Probe>(binder, "Probe")
        .StaticFunction("Bool", &Probe::Echo<bool>)
        .StaticFunction("Int8", &Probe::Echo<std::int8_t>)
        .StaticFunction("UInt8", &Probe::Echo<std::uint8_t>)
        .StaticFunction("Int32", &Probe::Echo<std::int32_t>)
        .StaticFunction("UInt32", &Probe::Echo<std::uint32_t>)
        .StaticFunction("Int64", &Probe::Echo<std::int64_t>)
        .StaticFunction("UInt64", &Probe::Echo<std::uint64_t>)
        .StaticFunction("Float", &Probe::Echo<float>)
        .StaticFunction("Double", &Probe::Echo<double>)
        .StaticFunction("Color", &Probe::Echo<Color>)
        .StaticFunction("String", &Probe::Echo<std::string>)
        .StaticFunction("View", [](std::string_view text) { return std::string(text); })
        .StaticFunction("CString",
                        [](const char* text) { return text ? std::string(text) : std::string("null"); })
        .StaticFunction("Bytes", &Probe::Echo<base::Bytes>)
        .StaticFunction("ByteCount", [](const base::Bytes& bytes) { return bytes.size(); })
        .StaticFunction("Ints", &Probe::Echo<std::vector<int>>)
        .StaticFunction("Nested", &Probe::Echo<std::vector<std::vector<std::string>>>)
        .StaticFunction("Map", &Probe::Echo<std::map<std::string, double>>)
        .StaticFunction("LookupMap", &Probe::Echo<std::map<std::string, std::string, std::less<>>>)
        .StaticFunction("HashMap", &Probe::Echo<std::unordered_map<std::string, int>>)
        .StaticFunction("Optional", &Probe::Echo<std::optional<int>>)
        .StaticFunction("Value", &Probe::Echo<LuaValue>)
        .StaticFunction("Table", &Probe::Echo<LuaTable>)
        .StaticFunction("Function", &Probe::Echo<LuaFunction>)
        .StaticFunction("Twice", [](const std::function<int(int)>& f) { return f ? f(f(3)) : -1; })
        .StaticFunction("Adder",
                        [](int step) { return std::function<int(int)>([step](int x) { return x + step; }); })
        .StaticFunction("Same", &Probe::Echo<std::function<void()>>)
        .StaticFunction("Pair", [](int a, const std::string& b) { return std::to_string(a) + b; });
    // Comes last, after the whole class has been declared in the binder.
    Open();
  }
};

// Conversions are strict: the string '5' is not taken as a number, nor the number 5 as a string,
// although Lua itself often converts between them. Error texts are compared whole, so they are
// part of what the bridge promises to script authors.
TEST_F(ConversionTest, ValuesConvertBothWaysOrRaiseArgumentErrors) {
  struct Case {
    // Braces around a call gather all its results in one table. The rows with byte(1, -1) use this
    // to show that zero bytes inside a string survive the trip.
    std::string expression;
    // Errors begin with "test:1:", from the chunk name and the line the expression stands on.
    std::string shown;
  };
  // Integer limits are tried on both sides: Int8 takes -128 and 127 but refuses -129 and 128. NaN
  // (0/0) counts as having no integer representation, whereas infinity is out of range. An
  // optional accepts nil and a missing argument alike, but Pair(1) reports "got no value", and an
  // extra argument is an error. Twice applies the function two times, so 3 becomes 30 and then
  // 300. A function returned by Adder has no bound name, hence 'C++ function' in its error.
  // Same(print) == print requires the original Lua function back, not a wrapper around it.
  const std::vector<Case> cases = {
      {"Probe.Bool(true)", "true"},
      {"Probe.Bool(nil)", "error: test:1: bad argument #1 to 'Probe.Bool' (boolean expected, got nil)"},
      {"Probe.Bool(0)", "error: test:1: bad argument #1 to 'Probe.Bool' (boolean expected, got number)"},
      {"Probe.Int8(-128)", "-128"},
      {"Probe.Int8(127)", "127"},
      {"Probe.Int8(128)",
       "error: test:1: bad argument #1 to 'Probe.Int8' (number 128 is out of range for int8)"},
      {"Probe.Int8(-129)",
       "error: test:1: bad argument #1 to 'Probe.Int8' (number -129 is out of range for int8)"},
      {"Probe.UInt8(255)", "255"},
      {"Probe.UInt8(-1)",
       "error: test:1: bad argument #1 to 'Probe.UInt8' (number -1 is out of range for uint8)"},
      {"Probe.Int32(2^31 - 1)", "2147483647"},
      {"Probe.Int32(2^31)",
       "error: test:1: bad argument #1 to 'Probe.Int32' (number 2147483648 is out of range for int32)"},
      {"Probe.Int32(1.5)",
       "error: test:1: bad argument #1 to 'Probe.Int32' (number has no integer representation)"},
      {"Probe.Int32(0/0)",
       "error: test:1: bad argument #1 to 'Probe.Int32' (number has no integer representation)"},
      {"Probe.Int32(1/0)",
       "error: test:1: bad argument #1 to 'Probe.Int32' (number inf is out of range for int32)"},
      {"Probe.Int32('5')", "error: test:1: bad argument #1 to 'Probe.Int32' (number expected, got string)"},
      {"Probe.UInt32(2^32 - 1)", "4294967295"},
      {"Probe.UInt32(2^32)",
       "error: test:1: bad argument #1 to 'Probe.UInt32' (number 4294967296 is out of range for uint32)"},
      {"Probe.Int64(-2^63)", "-9223372036854775808"},
      {"Probe.Int64(2^53)", "9007199254740992"},
      {"Probe.Int64(2^63)",
       "error: test:1: bad argument #1 to 'Probe.Int64' (number 9.2233720368547758e+18 is out of range for "
       "int64)"},
      {"Probe.UInt64(2^63)", "9.2233720368547758e+18"},
      {"Probe.UInt64(2^64)",
       "error: test:1: bad argument #1 to 'Probe.UInt64' (number 1.8446744073709552e+19 is out of range for "
       "uint64)"},
      {"Probe.UInt64(-1)",
       "error: test:1: bad argument #1 to 'Probe.UInt64' (number -1 is out of range for uint64)"},
      {"Probe.Float(0.5)", "0.5"},
      {"Probe.Double(0.1)", "0.10000000000000001"},
      {"Probe.Double('0.1')",
       "error: test:1: bad argument #1 to 'Probe.Double' (number expected, got string)"},
      {"Probe.Color(200)", "200"},
      {"Probe.Color(256)",
       "error: test:1: bad argument #1 to 'Probe.Color' (number 256 is out of range for uint8)"},
      {"{Probe.String('a\\0b'):byte(1, -1)}", "{[1]=97,[2]=0,[3]=98}"},
      {"Probe.String(5)", "error: test:1: bad argument #1 to 'Probe.String' (string expected, got number)"},
      {"Probe.View('view')", "\"view\""},
      {"Probe.CString('c')", "\"c\""},
      {"Probe.CString(nil)", "\"null\""},
      {"Probe.CString()", "\"null\""},
      {"{Probe.Bytes('\\255\\0\\1'):byte(1, -1)}", "{[1]=255,[2]=0,[3]=1}"},
      {"Probe.ByteCount('\\0\\0\\0')", "3"},
      {"Probe.Bytes({1, 2})", "error: test:1: bad argument #1 to 'Probe.Bytes' (string expected, got table)"},
      {"Probe.Ints({3, 1, 2})", "{[1]=3,[2]=1,[3]=2}"},
      {"Probe.Ints({})", "{}"},
      {"Probe.Ints({1, 'x'})",
       "error: test:1: bad argument #1 to 'Probe.Ints' (element 2: number expected, got string)"},
      {"Probe.Ints({1, 2.5})",
       "error: test:1: bad argument #1 to 'Probe.Ints' (element 2: number has no integer representation)"},
      {"Probe.Nested({{'a'}, {}, {'b', 'c'}})", "{[1]={[1]=\"a\"},[2]={},[3]={[1]=\"b\",[2]=\"c\"}}"},
      {"Probe.Map({x = 1, y = 0.5})", "{x=1,y=0.5}"},
      {"Probe.Map({1})", "error: test:1: bad argument #1 to 'Probe.Map' (key: string expected, got number)"},
      {"Probe.Map({x = 'no'})",
       "error: test:1: bad argument #1 to 'Probe.Map' (field 'x': number expected, got string)"},
      {"Probe.LookupMap({b = 'y', a = 'x'})", "{a=\"x\",b=\"y\"}"},
      {"Probe.HashMap({a = 1, b = 2})", "{a=1,b=2}"},
      {"Probe.HashMap({a = 1.5})",
       "error: test:1: bad argument #1 to 'Probe.HashMap' (field 'a': number has no integer representation)"},
      {"Probe.Optional(4)", "4"},
      {"Probe.Optional(nil)", "nil"},
      {"Probe.Optional()", "nil"},
      {"Probe.Optional(0.5)",
       "error: test:1: bad argument #1 to 'Probe.Optional' (number has no integer representation)"},
      {"Probe.Value({k = 'v'})", "{k=\"v\"}"},
      {"Probe.Value(nil)", "nil"},
      {"Probe.Table({1})", "{[1]=1}"},
      {"Probe.Table(nil)", "nil"},
      {"Probe.Table(1)", "error: test:1: bad argument #1 to 'Probe.Table' (table expected, got number)"},
      {"Probe.Function(print) == print", "true"},
      {"Probe.Twice(function(x) return x * 10 end)", "300"},
      {"Probe.Twice(nil)", "-1"},
      {"Probe.Twice(function(x) return 'not a number' end)",
       "error: test:1: Probe.Twice: result of a Lua function: number expected, got string"},
      {"Probe.Adder(5)(1)", "6"},
      {"Probe.Adder(5)('x')",
       "error: test:1: bad argument #1 to 'C++ function' (number expected, got string)"},
      {"Probe.Same(print) == print", "true"},
      {"Probe.Pair(1, 'a')", "\"1a\""},
      {"Probe.Pair(1)", "error: test:1: bad argument #2 to 'Probe.Pair' (string expected, got no value)"},
      {"Probe.Pair(1, 'a', 'extra')",
       "error: test:1: bad argument #3 to 'Probe.Pair' (at most 2 arguments expected)"},
      {"Probe.Pair('a', 1)", "error: test:1: bad argument #1 to 'Probe.Pair' (number expected, got string)"},
  };
  // The expression is added to the failure text because all the rows share this one line.
  for (const Case& c : cases) EXPECT_EQ(Show(c.expression), c.shown) << c.expression;
}

TEST_F(ConversionTest, GlobalsAndTablesConvertFromCpp) {
  lua->SetGlobal("numbers", std::vector<double>{1.5, 2});
  lua->SetGlobal("names", std::map<std::string, std::string>{{"a", "x"}, {"b", "y"}});
  // An empty optional becomes nil, which in Lua is the same as not setting the global at all.
  lua->SetGlobal("missing", std::optional<int>());
  lua->SetGlobal("literal", "text");
  // An enum crosses as its number, and reading it back as Color has to restore the enumerator.
  lua->SetGlobal("color", Color::Blue);
  EXPECT_EQ(Show("numbers"), "{[1]=1.5,[2]=2}");
  EXPECT_EQ(Show("names"), "{a=\"x\",b=\"y\"}");
  EXPECT_EQ(Show("missing"), "nil");
  EXPECT_EQ(Show("literal"), "\"text\"");
  EXPECT_EQ(lua->GetGlobal<Color>("color"), Color::Blue);

  LuaTable table = lua->NewTable();
  // One string key and one integer key, so that the table has both a named part and a sequence
  // part for the counts below.
  table.Set("key", 7);
  table.Set(1, std::string("first"));
  // The global refers to the same table that C++ holds, so its two entries are visible to the
  // script.
  lua->SetGlobal("t", table);
  EXPECT_EQ(Show("t"), "{[1]=\"first\",key=7}");
  EXPECT_EQ(table.Get<int>("key"), 7);
  EXPECT_EQ(table.Get<std::string>(1), "first");
  // Asking for an optional makes an absent key an ordinary result instead of an error.
  EXPECT_EQ(table.Get<std::optional<int>>("absent"), std::nullopt);
  // Length() counts the sequence part, which is just the entry at 1, while Pairs() also returns
  // "key".
  EXPECT_EQ(table.Length(), 1u);
  EXPECT_EQ(table.Pairs().size(), 2u);
  try {
    // Must throw, since the entry at 1 is the string "first"; the next line fails the test if it
    // does not.
    table.Get<int>(1);
    ADD_FAILURE() << "a string read as int";
  } catch (const Error& e) {
    // There is no "test:1:" in front, because the read came from C++ and not from a line of
    // script.
    EXPECT_EQ(e.Message(), "field '1': number expected, got string");
  }
}

TEST_F(ConversionTest, TablesWithMetatablesAreReadAndWrittenThroughThem) {
  // The __newindex handler stores with rawset because a plain assignment to the missing key would
  // call the handler again without end. It also logs the key, which proves that a write from C++
  // went through it.
  Run(R"lua(
    log = {}
    proxy = setmetatable({}, {
      __index = function(_, key) return "default " .. key end,
      __newindex = function(t, key, value) log[#log + 1] = key; rawset(t, key, value) end,
    })
    broken = setmetatable({}, {__index = function() error("no reading here") end})
  )lua");
  LuaTable proxy = lua->GetGlobal<LuaTable>("proxy");
  // The key is absent from the table, so the text can come only from __index.
  EXPECT_EQ(proxy.Get<std::string>("colour"), "default colour");
  proxy.Set("size", 3);
  EXPECT_EQ(Show("log"), "{[1]=\"size\"}");
  // The key is now stored in the table itself, so __index is not asked; its answer, "default
  // size", could not be read as an int.
  EXPECT_EQ(proxy.Get<int>("size"), 3);
  try {
    // An error raised inside a metamethod has to arrive as a C++ exception that carries both the
    // message and the Lua traceback.
    lua->GetGlobal<LuaTable>("broken").Get<int>("x");
    ADD_FAILURE() << "the metamethod's error was lost";
  } catch (const Error& e) {
    // Searches within the message because Lua's error() puts the script position in front of the
    // text.
    EXPECT_NE(e.Message().find("no reading here"), std::string::npos) << e.Message();
    EXPECT_NE(e.Traceback().find("stack traceback:"), std::string::npos);
  }
}

TEST_F(ConversionTest, LuaValuesKeepTheirTypeAndConvert) {
  // The leading nil has to keep its place, or each later index would be off by one.
  std::vector<LuaValue> results = lua->DoString("return nil, true, 2.5, 'text', {}, print, 7", "=test");
  // An ASSERT and not an EXPECT, since the lines below index up to 6 and must not run on a shorter
  // vector.
  ASSERT_EQ(results.size(), 7u);
  EXPECT_EQ(results[0].GetType(), LuaValue::Type::Nil);
  EXPECT_EQ(results[1].GetType(), LuaValue::Type::Boolean);
  EXPECT_TRUE(results[1].Boolean());
  EXPECT_EQ(results[2].Number(), 2.5);
  EXPECT_EQ(results[3].String(), "text");
  EXPECT_EQ(results[4].GetType(), LuaValue::Type::Table);
  EXPECT_EQ(results[5].GetType(), LuaValue::Type::Function);
  EXPECT_EQ(results[6].As<int>(), 7);
  // As<int>() does not round: 7 converts, but 2.5 throws, just as an argument would be refused.
  EXPECT_THROW(results[2].As<int>(), Error);
  EXPECT_FALSE(results[4].As<LuaTable>().IsNull());
  EXPECT_EQ(results[3].As<std::string>(), "text");
}

}  // namespace
}  // namespace script::testing
