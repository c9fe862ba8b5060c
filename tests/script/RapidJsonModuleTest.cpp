/*
 * Runs short Lua scripts against the `json` module and compares the strings they return. The
 * module reports failure as nil plus a message, and scripts that may see either fold both into one
 * string, so a single comparison covers them. Encode cases are pasted into the script as Lua
 * source; decode cases travel through the global `text`, so JSON needs no Lua quoting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModuleTestState.h"

namespace script::modules::testing {
namespace {

// `lua` holds an expression in the encode tests, raw JSON in the decode tests and a complete
// script in the marks test.
struct Case {
  std::string lua;
  std::string expected;
};

class RapidJsonModuleTest : public ::testing::Test {
 protected:
  // The value is encoded with sorted keys so that objects with several members compare as text.
  std::string EncodeSorted(const std::string& value) {
    // `value` lands inside an argument list, so it has to be one Lua expression. On failure the
    // result is 'nil: ' plus the message, which lets a case expect an error through the same
    // comparison.
    return lua.Run("local text, err = json.encode(" + value +
                   ", {sort_keys = true}); return text or 'nil: ' .. err");
  }

  ModuleTestState lua;
};

TEST_F(RapidJsonModuleTest, EncodesValuesAsJson) {
  // A table whose keys are exactly 1..n becomes an array, in whatever order it was built. A gap, a
  // zero or a string key turns the whole table into an object, so {1, 2, x = 3} gets the names
  // "1", "2" and "x". An empty table encodes as [] unless it is marked. The last case shows that
  // __index and __len do not affect the output.
  const std::vector<Case> cases = {
      {"nil", "null"},
      {"json.null", "null"},
      {"true", "true"},
      {"3", "3"},
      {"-0.5", "-0.5"},
      {"0.1", "0.1"},
      {"2^53 + 2", "9007199254740994"},
      {"-2^63", "-9223372036854775808"},
      {"2^63", "9223372036854775808"},
      {"1e300", "1e300"},
      {"'a\"b\\\\c\\n\\0\\1'", R"("a\"b\\c\n\u0000\u0001")"},
      {"'\\195\\169'", "\"\xC3\xA9\""},
      {"{}", "[]"},
      {"json.object()", "{}"},
      {"json.array()", "[]"},
      {"json.object({})", "{}"},
      {"{1, 'two', false}", R"([1,"two",false])"},
      {"{[2] = 'b', [1] = 'a'}", R"(["a","b"])"},
      {"{[1] = 1, [3] = 3}", R"({"1":1,"3":3})"},
      {"{[0] = 'zero'}", R"({"0":"zero"})"},
      {"{1, 2, x = 3}", R"({"1":1,"2":2,"x":3})"},
      {"{[1.5] = true, [-2] = 1}", R"({"-2":1,"1.5":true})"},
      {"{b = 1, a = {c = {json.null, json.object()}}}", R"({"a":{"c":[null,{}]},"b":1})"},
      {"json.object({1, 2})", R"({"1":1,"2":2})"},
      {"json.array({1, json.null, 3})", "[1,null,3]"},
      {"json.object(json.array())", "{}"},
      {"setmetatable({}, {__jsontype = 'object'})", "{}"},
      {"setmetatable({a = 1}, {__jsontype = 'array'})",
       "nil: a table marked as an array must have exactly the keys 1..n"},
      {"setmetatable({x = 1}, {__index = function() return 2 end, __len = function() return 5 end})",
       R"({"x":1})"},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeSorted(c.lua), c.expected) << c.lua;
}

TEST_F(RapidJsonModuleTest, UnsortedObjectsHoldEveryMember) {
  EXPECT_EQ(lua.Run("return json.encode({only = 1})"), R"({"only":1})");
  // Without `sort_keys` the member order is not fixed, so this goes back through decode and
  // compares the dump. The number key 7 returns as the string "7", because JSON member names are
  // text.
  EXPECT_EQ(lua.Run("local t = {a = 1, b = {c = 2}, [7] = 'x'}\n"
                    "return dump(json.decode(json.encode(t)))"),
            R"({["7"]="x",a=1,b={c=2}})");
}

TEST_F(RapidJsonModuleTest, PrettyOutputIndentsByTwoSpaces) {
  EXPECT_EQ(
      lua.Run(
          "return json.encode({b = {1, 2}, a = 1, c = json.object()}, {pretty = true, sort_keys = true})"),
      "{\n"
      "  \"a\": 1,\n"
      "  \"b\": [\n"
      "    1,\n"
      "    2\n"
      "  ],\n"
      "  \"c\": {}\n"
      "}");
}

// Encoding never raises: every failure is nil and a message that points at the bad value.
TEST_F(RapidJsonModuleTest, ReportsWhatCannotBeEncoded) {
  // The path in parentheses leads from the outermost table to the bad value: {a = {b = print}}
  // gives a.b. A bad value at the top has no path. The cycle alternates between `self` and [1]
  // until the depth limit, so its case lists just the start of the path.
  const std::vector<Case> cases = {
      {"print", "cannot encode a value of type function"},
      {"io.stdout", "cannot encode a value of type userdata"},
      {"0/0", "cannot encode NaN or infinity"},
      {"{x = -math.huge}", "cannot encode NaN or infinity (at x)"},
      {"{[true] = 1}", "cannot encode a table key of type boolean"},
      {"{[{}] = 1}", "cannot encode a table key of type table"},
      {"{[math.huge] = 1}", "cannot encode an infinite table key"},
      {"{a = {b = print}}", "cannot encode a value of type function (at a.b)"},
      {"{1, {2, coroutine.create(print)}}", "cannot encode a value of type thread (at [2][2])"},
      {"json.array({1, nil, 3})", "a table marked as an array must have exactly the keys 1..n"},
      {"json.array({x = 1})", "a table marked as an array must have exactly the keys 1..n"},
      {"(function() local t = {}; t.self = {t}; return t end)()",
       "tables nest deeper than 1000 levels (is there a cycle?) (at self[1]"},
  };
  for (bool sorted : {false, true}) {
    for (const Case& c : cases) {
      std::string options = sorted ? ", {sort_keys = true}" : "";
      std::string result = lua.Run("local text, err = json.encode(" + c.lua + options + ")\n" +
                                   "return text == nil and err or 'unexpected: ' .. text");
      EXPECT_EQ(result.substr(0, c.expected.size()), c.expected) << c.lua << (sorted ? " (sorted)" : "");
    }
  }
  EXPECT_EQ(lua.Run("return select(2, json.encode({}, 5))"), "encode options must be a table");
}

TEST_F(RapidJsonModuleTest, DecodesJsonIntoLuaValues) {
  // A JSON null becomes a value of its own; a nil would drop slot 6 of the array and the member n.
  // 18446744073709551615 is 2^64 - 1, beyond a signed 64-bit integer, and comes back as the
  // nearest double, while -2^63 keeps its digits.
  const std::vector<Case> cases = {
      {R"([1, 2.5, "x", true, false, null])", R"({[1]=1,[2]=2.5,[3]="x",[4]=true,[5]=false,[6]=null})"},
      {R"({"a": {"b": []}, "n": null})", "{a={b={}},n=null}"},
      {R"({"1": 1})", R"({["1"]=1})"},
      {" 7 ", "7"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"18446744073709551615", "1.8446744073709552e+19"},
      {"0.30000000000000004", "0.30000000000000004"},
      {R"("\u00e9\ud83d\ude00\"\\\/")", "\"\xC3\xA9\xF0\x9F\x98\x80\\\"\\\\/\""},
      {"null", "null"},
  };
  for (const Case& c : cases) {
    lua.SetGlobal("text", c.lua);
    EXPECT_EQ(lua.Run("local value, err = json.decode(text)\n"
                      "if err then return 'error: ' .. err end\n"
                      "return dump(value)"),
              c.expected)
        << c.lua;
  }
}

// Decoded objects and arrays carry their marks, so empty ones survive a round trip.
TEST_F(RapidJsonModuleTest, DecodedContainersReencodeTheSame) {
  // These are compared byte for byte, so they must be written as the encoder writes them: member
  // names sorted and no spaces.
  const std::vector<std::string> texts = {
      R"({"a":{},"b":[],"c":[{},[]],"d":{"e":null}})",
      R"([])",
      R"({})",
      R"([[[{"x":[1,2,3]}]]])",
  };
  for (const std::string& text : texts) {
    lua.SetGlobal("text", text);
    EXPECT_EQ(lua.Run("return json.encode(json.decode(text), {sort_keys = true})"), text);
  }
}

TEST_F(RapidJsonModuleTest, ReturnsNilAndAReasonForBadText) {
  // Where the expected text ends after the offset's colon, the parser's own wording is left open.
  // The NUL case passes its length, 7, because a plain literal would end at the NUL. With 1000
  // levels allowed, the brackets at offsets 0 to 999 pass and the one at offset 1000 is the first
  // refused.
  const std::vector<Case> cases = {
      {"", "invalid JSON at offset 0: The document is empty."},
      {"[1,", "invalid JSON at offset 3: "},
      {"{a:1}", "invalid JSON at offset 1: Missing a name for object member."},
      {"[1] 2", "invalid JSON at offset 4: The document root must not be followed by other values."},
      {"nan", "invalid JSON at offset 1: "},
      {"1e400", "invalid JSON at offset 0: Number too big to be stored in double."},
      {std::string("[1]\0[2]", 7), "invalid JSON at offset 3: a NUL character after the document"},
      {std::string(1001, '[') + std::string(1001, ']'),
       "invalid JSON at offset 1000: arrays and objects nest deeper than 1000 levels"},
      {std::string(200000, '['),
       "invalid JSON at offset 1000: arrays and objects nest deeper than 1000 levels"},
  };
  for (const Case& c : cases) {
    lua.SetGlobal("text", c.lua);
    std::string result = lua.Run(
        "local value, err = json.decode(text)\n"
        "return value == nil and err or 'unexpected: ' .. tostring(value)");
    EXPECT_EQ(result.substr(0, c.expected.size()), c.expected) << c.lua.substr(0, 40);
  }
  EXPECT_EQ(lua.Run("return select(2, json.decode(5))"), "decode expects a JSON text, got number");
  EXPECT_EQ(lua.Run("return select(2, json.decode())"), "decode expects a JSON text, got no value");
}

TEST_F(RapidJsonModuleTest, DecodesDocumentsAtTheDepthLimit) {
  // Exactly the limit. The loop counts the outermost array as 1 and ends when the innermost, empty
  // one has no value[1], so it arrives at 1000.
  lua.SetGlobal("text", std::string(1000, '[') + std::string(1000, ']'));
  EXPECT_EQ(lua.Run("local value = assert(json.decode(text))\n"
                    "local depth = 0\n"
                    "while value do depth = depth + 1; value = value[1] end\n"
                    "return tostring(depth)"),
            "1000");
}

TEST_F(RapidJsonModuleTest, MarksReturnTheirTableAndRejectForeignOnes) {
  // A mark returns the same table, and a later mark replaces an earlier one. Unlike encode and
  // decode, a bad argument here raises a Lua error, which Run returns as text starting with
  // 'error: '.
  const std::vector<Case> cases = {
      {"local t = {1}; return tostring(json.object(t) == t)", "true"},
      {"local t = json.object({}); return json.encode(json.array(t))", "[]"},
      {"local t = json.object(5); return t",
       "error: test:1: bad argument #1 to 'object' (table expected, got number)"},
      {"local t = json.array(setmetatable({}, {})); return t",
       "error: test:1: bad argument #1 to 'array' (the table has a metatable of its own; give that a "
       "__jsontype "
       "field instead)"},
  };
  for (const Case& c : cases) EXPECT_EQ(lua.Run(c.lua), c.expected) << c.lua;
}

}  // namespace
}  // namespace script::modules::testing
