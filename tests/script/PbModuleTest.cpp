/*
 * Tests the Lua `pb` module against the C++ protobuf library. Schemas written in text format
 * become serialised descriptor sets, which a script hands to pb.load; messages then go from Lua
 * tables to bytes and back. Where the encoding itself is tested, the C++ library reads the bytes
 * with its own copy of the schema, so a mistake made alike in encoding and decoding cannot hide.
 * The fixture loads the two schemas above it before each test, and the tests on loading add to
 * them, try to break them or clear them.
 */
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModuleTestState.h"
#include "base/Log.h"

namespace script::modules::testing {
namespace {

namespace pb = google::protobuf;

// Every field kind, in a proto3 file.
constexpr const char* kTypesProto = R"pb(
  name: "keel/test/types.proto"
  package: "keeltest"
  syntax: "proto3"
  enum_type {
    name: "Color"
    value { name: "COLOR_UNSPECIFIED" number: 0 }
    value { name: "RED" number: 1 }
    value { name: "GREEN" number: 2 }
  }
  message_type {
    name: "Inner"
    field { name: "id" number: 1 type: TYPE_INT32 }
    field { name: "label" number: 2 type: TYPE_STRING }
  }
  message_type {
    name: "Everything"
    field { name: "i32" number: 1 type: TYPE_INT32 }
    field { name: "i64" number: 2 type: TYPE_INT64 }
    field { name: "u32" number: 3 type: TYPE_UINT32 }
    field { name: "u64" number: 4 type: TYPE_UINT64 }
    field { name: "s32" number: 5 type: TYPE_SINT32 }
    field { name: "s64" number: 6 type: TYPE_SINT64 }
    field { name: "fx32" number: 7 type: TYPE_FIXED32 }
    field { name: "fx64" number: 8 type: TYPE_FIXED64 }
    field { name: "sfx32" number: 9 type: TYPE_SFIXED32 }
    field { name: "sfx64" number: 10 type: TYPE_SFIXED64 }
    field { name: "f" number: 11 type: TYPE_FLOAT }
    field { name: "d" number: 12 type: TYPE_DOUBLE }
    field { name: "flag" number: 13 type: TYPE_BOOL }
    field { name: "text" number: 14 type: TYPE_STRING }
    field { name: "blob" number: 15 type: TYPE_BYTES }
    field { name: "color" number: 16 type: TYPE_ENUM type_name: ".keeltest.Color" }
    field { name: "inner" number: 17 type: TYPE_MESSAGE type_name: ".keeltest.Inner" }
    field { name: "numbers" number: 18 label: LABEL_REPEATED type: TYPE_INT64 }
    field { name: "items" number: 19 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".keeltest.Inner" }
    field { name: "colors" number: 20 label: LABEL_REPEATED type: TYPE_ENUM type_name: ".keeltest.Color" }
    field {
      name: "counts"
      number: 21
      label: LABEL_REPEATED
      type: TYPE_MESSAGE
      type_name: ".keeltest.Everything.CountsEntry"
    }
    field {
      name: "by_id"
      number: 22
      label: LABEL_REPEATED
      type: TYPE_MESSAGE
      type_name: ".keeltest.Everything.ByIdEntry"
    }
    field { name: "name" number: 23 type: TYPE_STRING oneof_index: 0 }
    field { name: "code" number: 24 type: TYPE_INT32 oneof_index: 0 }
    field { name: "next" number: 25 type: TYPE_MESSAGE type_name: ".keeltest.Everything" }
    nested_type {
      name: "CountsEntry"
      field { name: "key" number: 1 type: TYPE_STRING }
      field { name: "value" number: 2 type: TYPE_INT32 }
      options { map_entry: true }
    }
    nested_type {
      name: "ByIdEntry"
      field { name: "key" number: 1 type: TYPE_UINT64 }
      field { name: "value" number: 2 type: TYPE_MESSAGE type_name: ".keeltest.Inner" }
      options { map_entry: true }
    }
    oneof_decl { name: "choice" }
  }
)pb";

// A proto2 file that imports the first: required fields and a closed enum.
constexpr const char* kLegacyProto = R"pb(
  name: "keel/test/legacy.proto"
  package: "keellegacy"
  dependency: "keel/test/types.proto"
  enum_type {
    name: "Level"
    value { name: "LOW" number: 1 }
    value { name: "HIGH" number: 2 }
  }
  message_type {
    name: "Legacy"
    field { name: "id" number: 1 label: LABEL_REQUIRED type: TYPE_INT32 }
    field { name: "level" number: 2 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".keellegacy.Level" }
    field { name: "inner" number: 3 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".keeltest.Inner" }
    field { name: "ratio" number: 4 label: LABEL_OPTIONAL type: TYPE_DOUBLE default_value: "0.5" }
  }
)pb";

// A text that does not parse fails the test but does not stop it; the caller then goes on with
// whatever was read up to the mistake.
pb::FileDescriptorProto ParseFile(const std::string& text) {
  pb::FileDescriptorProto file;
  EXPECT_TRUE(pb::TextFormat::ParseFromString(text, &file)) << text;
  return file;
}

// Keeps the files in the order given, so a test can put an importing file before the one it
// imports, or pass a file without its import.
std::string DescriptorSet(const std::vector<std::string>& files) {
  pb::FileDescriptorSet set;
  for (const std::string& text : files) *set.add_file() = ParseFile(text);
  return set.SerializeAsString();
}

// `lua` is an expression, a table constructor or a whole chunk, depending on the test; in
// LoadIsAllOrNothing it holds the raw bytes of a descriptor set instead.
struct Case {
  std::string lua;
  std::string expected;
};

class PbModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The importing file comes first: loading must order the files itself.
    lua.SetGlobal("descriptors", DescriptorSet({kLegacyProto, kTypesProto}));
    // Lua's assert turns a refusal into an error with its reason, which then shows in the failure.
    // Without the schemas no test can work, so ASSERT skips the test body.
    ASSERT_EQ(lua.Run("return tostring(assert(pb.load(descriptors)))"), "true");
  }

  // What a program holding the same schema reads from the bytes that the script encoded.
  std::string ReadBack(const std::string& typeName, const std::string& bytes) {
    pb::DescriptorPool pool;
    // BuildFile needs the imports of a file to be in the pool already, so the types come first
    // here, the reverse of the order handed to pb.load.
    for (const char* text : {kTypesProto, kLegacyProto}) EXPECT_TRUE(pool.BuildFile(ParseFile(text)));
    // The message's class belongs to the factory, and the factory uses the pool. Declared in this
    // order they are destroyed in reverse: message, factory, pool.
    pb::DynamicMessageFactory factory(&pool);
    std::unique_ptr<pb::Message> message(factory.GetPrototype(pool.FindMessageTypeByName(typeName))->New());
    // Parsing also fails when a proto2 required field is missing, so a Legacy message without its
    // id would end up here.
    if (!message->ParseFromString(bytes)) return "unparsable: " + bytes;
    pb::TextFormat::Printer printer;
    // On a single line each field is followed by a space, the last one too, which is why the
    // expected texts end in a space.
    printer.SetSingleLineMode(true);
    std::string text;
    printer.PrintToString(*message, &text);
    return text;
  }

  // nil and the message, or what went wrong instead: a raise or an unexpected success.
  std::string FailureOf(const std::string& call) {
    // Refusals are expected as nil and a message. If the call raises, Run returns "error: ..."
    // instead, which matches no expected text. A false result counts as a success here, so
    // pb.load, which answers false, is checked without this helper.
    return lua.Run("local value, err = " + call + "\n" +
                   "if value ~= nil then return 'unexpected: ' .. tostring(value) end\n"
                   "return err");
  }

  ModuleTestState lua;
};

TEST_F(PbModuleTest, EncodedFieldsAreWhatTheSchemaReads) {
  // 2^53 is written as a number, but 2^53 + 1 has no exact double and is passed as a string. Bytes
  // are decimal in Lua and octal in the text format: \195\169 reads back as \303\251. A proto3
  // enum keeps a number without a name, such as 7. Members of a oneof are written even when they
  // are 0 or empty, because being set is itself information, while empty arrays and maps leave no
  // bytes at all.
  const std::vector<Case> cases = {
      {"{i32 = -5, u32 = 4294967295, s32 = -2, fx32 = 7, sfx32 = -7}",
       "i32: -5 u32: 4294967295 s32: -2 fx32: 7 sfx32: -7 "},
      {"{i64 = '-9223372036854775808', u64 = '18446744073709551615', s64 = 2^53, fx64 = '9007199254740993', "
       "sfx64 = -2^53}",
       "i64: -9223372036854775808 u64: 18446744073709551615 s64: 9007199254740992 fx64: 9007199254740993 "
       "sfx64: -9007199254740992 "},
      {"{f = 0.5, d = 0.1, flag = true, text = 'h\\195\\169', blob = '\\0\\1\\255'}",
       "f: 0.5 d: 0.1 flag: true text: \"h\\303\\251\" blob: \"\\000\\001\\377\" "},
      {"{color = 'GREEN', colors = {'RED', 2, 0}}",
       "color: GREEN colors: RED colors: GREEN colors: COLOR_UNSPECIFIED "},
      {"{color = 7}", "color: 7 "},
      {"{inner = {id = 3, label = 'x'}, items = {{id = 1}, {}, {id = 2}}}",
       "inner { id: 3 label: \"x\" } items { id: 1 } items { } items { id: 2 } "},
      {"{counts = {a = 1}, by_id = {[7] = {id = 7}}}",
       "counts { key: \"a\" value: 1 } by_id { key: 7 value { id: 7 } } "},
      {"{by_id = {['18446744073709551615'] = {}}}", "by_id { key: 18446744073709551615 value { } } "},
      {"{numbers = {1, '-9007199254740993', 2^60}}",
       "numbers: 1 numbers: -9007199254740993 numbers: 1152921504606846976 "},
      {"{code = 0}", "code: 0 "},
      {"{name = ''}", "name: \"\" "},
      {"{next = {next = {i32 = 1}}}", "next { next { i32: 1 } } "},
      {"{numbers = {}, counts = {}}", ""},
  };
  for (const Case& c : cases) {
    // If encoding is refused, assert raises and the "error: ..." text goes to ReadBack in place of
    // the bytes, so the comparison fails and shows the reason.
    std::string bytes = lua.Run("return assert(pb.encode('keeltest.Everything', " + c.lua + "))");
    EXPECT_EQ(ReadBack("keeltest.Everything", bytes), c.expected) << c.lua;
  }
  // The type name is given with a leading dot here, the fully qualified form that descriptors use;
  // it must find the same type as the plain name.
  std::string legacy =
      lua.Run("return assert(pb.encode('.keellegacy.Legacy', {id = 4, level = 'HIGH', ratio = 2}))");
  EXPECT_EQ(ReadBack("keellegacy.Legacy", legacy), "id: 4 level: HIGH ratio: 2 ");
}

TEST_F(PbModuleTest, DecodesEveryFieldKind) {
  // What comes back differs from what went in where there is a choice: color 1 returns as its name
  // "RED", while 9 has no name and stays a number. Inner messages gain the defaults of their unset
  // fields. Only `code` appears from the oneof, and `next` is absent because it was not set.
  EXPECT_EQ(
      lua.Run(R"lua(
    local message = {
      i32 = -5, i64 = -6, u32 = 7, u64 = 8, s32 = -9, s64 = -10, fx32 = 11, fx64 = 12, sfx32 = -13,
      sfx64 = -14, f = 0.25, d = 0.1, flag = true, text = "t", blob = "\0\255", color = 1,
      inner = {id = 1}, numbers = {3, 2, 1}, items = {{label = "a"}, {id = 2}}, colors = {"GREEN", 9},
      counts = {a = 1, b = 2}, by_id = {[5] = {label = "five"}}, code = 4,
    }
    return pb.decode("keeltest.Everything", pb.encode("keeltest.Everything", message))
  )lua"),
      "{blob=\"\\0\xFF\",by_id={[5]={id=0,label=\"five\"}},code=4,color=\"RED\",colors={[1]=\"GREEN\",[2]=9},"
      "counts={a=1,b=2},d=0.10000000000000001,f=0.25,flag=true,fx32=11,fx64=12,i32=-5,i64=-6,"
      "inner={id=1,label=\"\"},items={[1]={id=0,label=\"a\"},[2]={id=2,label=\"\"}},"
      "numbers={[1]=3,[2]=2,[3]=1},s32=-9,s64=-10,sfx32=-13,sfx64=-14,text=\"t\",u32=7,u64=8}");
}

// Unset scalars read as their defaults, containers as empty tables; unset messages and oneofs are absent.
TEST_F(PbModuleTest, DecodesUnsetFieldsAsDefaults) {
  // No bytes at all is a valid proto3 message in which every field is unset, so this shows the
  // full set of defaults.
  EXPECT_EQ(
      lua.Run("return pb.decode('keeltest.Everything', '')"),
      "{blob=\"\",by_id={},color=\"COLOR_UNSPECIFIED\",colors={},counts={},d=0,f=0,flag=false,fx32=0,fx64=0,"
      "i32=0,i64=0,items={},numbers={},s32=0,s64=0,sfx32=0,sfx64=0,text=\"\",u32=0,u64=0}");
  // In proto2 an unset enum reads as its first declared value, here LOW with number 1 and not 0,
  // and ratio takes the default 0.5 written in the schema.
  EXPECT_EQ(lua.Run("return pb.decode('keellegacy.Legacy', pb.encode('keellegacy.Legacy', {id = 1}))"),
            "{id=1,level=\"LOW\",ratio=0.5}");
}

// 64-bit values beyond 2^53 come back as decimal strings so that none is rounded.
TEST_F(PbModuleTest, KeepsEvery64BitValueExact) {
  // The form depends on the value and not on how it was given: the string '9007199254740992'
  // returns as a number, and -2^63 returns as a string although a double can hold it exactly. The
  // limit is the same on both sides of zero: 2^53 in size is still a number, one more is a string.
  const std::vector<Case> signedValues = {
      {"2^53", "9007199254740992"},
      {"-2^53", "-9007199254740992"},
      {"'9007199254740992'", "9007199254740992"},
      {"'9007199254740993'", "\"9007199254740993\""},
      {"'-9007199254740993'", "\"-9007199254740993\""},
      {"'9223372036854775807'", "\"9223372036854775807\""},
      {"'-9223372036854775808'", "\"-9223372036854775808\""},
      {"-2^63", "\"-9223372036854775808\""},
      {"-1", "-1"},
  };
  // 2^64 - 2^11 is the largest double below 2^64, so it is the highest value that can be passed as
  // a number to an unsigned field.
  const std::vector<Case> unsignedValues = {
      {"2^53", "9007199254740992"},
      {"'9007199254740993'", "\"9007199254740993\""},
      {"'18446744073709551615'", "\"18446744073709551615\""},
      {"2^64 - 2^11", "\"18446744073709549568\""},
      {"0", "0"},
  };
  // `values` is a reference, so the lists are shared and not copied; they are locals of the test
  // and outlive the loop.
  struct Kind {
    std::vector<std::string> fields;
    const std::vector<Case>& values;
  };
  // The fields of a group share a range but not a wire form: i64 is a plain varint, s64 a zigzag
  // varint and sfx64 eight fixed bytes, and each must give the same results.
  for (const Kind& kind :
       {Kind{{"i64", "s64", "sfx64"}, signedValues}, Kind{{"u64", "fx64"}, unsignedValues}}) {
    for (const std::string& field : kind.fields) {
      for (const Case& value : kind.values) {
        // dump is called inside the chunk because Run returns a string as it is: without the
        // quotes that dump adds, "9007199254740993" as a string could not be told from a number.
        std::string chunk = "local bytes = assert(pb.encode('keeltest.Everything', {" + field + " = " +
                            value.lua + "}))\n" + "return dump(pb.decode('keeltest.Everything', bytes)." +
                            field + ")";
        EXPECT_EQ(lua.Run(chunk), value.expected) << field << " = " << value.lua;
      }
    }
  }
  // The same rule holds for array elements and map keys. The parentheses around next() keep only
  // the key and drop the value.
  EXPECT_EQ(
      lua.Run(
          "local bytes = assert(pb.encode('keeltest.Everything', {numbers = {'-9223372036854775808', 2^53},"
          " by_id = {['9007199254740993'] = {}}}))\n"
          "local m = pb.decode('keeltest.Everything', bytes)\n"
          "return {m.numbers, (next(m.by_id))}"),
      "{[1]={[1]=\"-9223372036854775808\",[2]=9007199254740992},[2]=\"9007199254740993\"}");
}

TEST_F(PbModuleTest, ReportsWhatCannotBeEncoded) {
  // Numbers are tried just outside their range: 2^31 for int32, 2^63 for int64, 2^64 for uint64.
  // Strings must be decimal digits with at most a sign, so a space, trailing letters and an empty
  // text are refused. The end of a message gives the path to the value: items[2].id counts from 1
  // as Lua does, and map keys stand in brackets. For 0/0 the number's own text is left out, as
  // platforms print it differently. The last case is a table that contains itself, which only the
  // depth limit stops.
  const std::vector<Case> cases = {
      {"{nope = 1}", "keeltest.Everything has no field 'nope'"},
      {"{1}", "fields of keeltest.Everything are named by strings, not by a number"},
      {"{i32 = 2^31}", "2147483648 is not an integer in the range of int32 (at i32)"},
      {"{u32 = -1}", "-1 is not an integer in the range of uint32 (at u32)"},
      {"{i64 = 2^63}", "9.2233720368547758e+18 is not an integer in the range of int64 (at i64)"},
      {"{u64 = 2^64}", "1.8446744073709552e+19 is not an integer in the range of uint64 (at u64)"},
      {"{i32 = 1.5}", "1.5 is not an integer in the range of int32 (at i32)"},
      {"{i32 = 0/0}", "is not an integer in the range of int32 (at i32)"},
      {"{i64 = '9223372036854775808'}",
       "'9223372036854775808' is not a decimal integer in the range of int64"},
      {"{u64 = '-1'}", "'-1' is not a decimal integer in the range of uint64 (at u64)"},
      {"{i64 = ' 12'}", "' 12' is not a decimal integer in the range of int64 (at i64)"},
      {"{i64 = '12abc'}", "'12abc' is not a decimal integer in the range of int64 (at i64)"},
      {"{i64 = ''}", "'' is not a decimal integer in the range of int64 (at i64)"},
      {"{i32 = true}", "expected an integer (a number or a decimal string), got a boolean (at i32)"},
      {"{d = '1'}", "expected a number, got a string (at d)"},
      {"{flag = 1}", "expected a boolean, got a number (at flag)"},
      {"{text = 5}", "expected a string, got a number (at text)"},
      {"{text = '\\255'}", "a string field takes UTF-8 text; bytes fields take any bytes (at text)"},
      {"{color = 'BLUE'}", "keeltest.Color has no value named 'BLUE' (at color)"},
      {"{color = 2^40}", "1099511627776 is not an integer in the range of int32 (at color)"},
      {"{colors = {'RED', false}}", "expected an enum value name or number, got a boolean (at colors[2])"},
      {"{inner = 5}", "expected a table, got a number (at inner)"},
      {"{inner = {id = 'x'}}", "'x' is not a decimal integer in the range of int32 (at inner.id)"},
      {"{items = {{id = 1}, {id = {}}}}", "got a table (at items[2].id)"},
      {"{numbers = 5}", "a repeated field takes an array, not a number (at numbers)"},
      {"{numbers = {1, 2, x = 3}}",
       "a repeated field takes an array, with exactly the keys 1..n (at numbers)"},
      {"{counts = 5}", "a map field takes a table, not a number (at counts)"},
      {"{counts = {a = 'x'}}", "'x' is not a decimal integer in the range of int32 (at counts[\"a\"])"},
      {"{counts = {[1] = 1}}", "expected a string, got a number (at counts[1])"},
      {"{by_id = {[-1] = {}}}", "-1 is not an integer in the range of uint64 (at by_id[-1])"},
      {"{by_id = {[true] = {}}}", "got a boolean (at by_id[true])"},
      {"{by_id = {[3] = {nope = 1}}}", "keeltest.Inner has no field 'nope' (at by_id[3])"},
      {"{next = {next = {inner = {label = 1}}}}",
       "expected a string, got a number (at next.next.inner.label)"},
      {"(function() local t = {}; t.next = t; return t end)()",
       "messages nest deeper than 100 levels (is there a cycle?) (at next.next."},
  };
  for (const Case& c : cases) {
    std::string failure = FailureOf("pb.encode('keeltest.Everything', " + c.lua + ")");
    std::string prefix = "cannot encode keeltest.Everything: ";
    // The prefix must stand at the very start, which also proves that the failure was returned and
    // not raised, since Run would put "error: " before a raised one.
    EXPECT_EQ(failure.rfind(prefix, 0), 0u) << c.lua << ": " << failure;
    EXPECT_NE(failure.find(c.expected), std::string::npos) << c.lua << ": " << failure;
  }
  // Which oneof member comes first depends on table order, so only the message's shape is fixed.
  EXPECT_NE(FailureOf("pb.encode('keeltest.Everything', {name = 'a', code = 1})")
                .find("are both members of oneof 'choice'"),
            std::string::npos);
}

// What pb.decode accepts, pb.encode writes back: both take 100 messages inside the top one, and refuse
// one more. The bytes are built by hand, as a peer that nests deeper would send them.
TEST_F(PbModuleTest, EncodeAndDecodeAgreeOnTheNestingLimit) {
  for (const int nested : {100, 101}) {
    const std::string count = std::to_string(nested);
    // The loop builds the message from the inside out. Field 25 with wire type 2 has the tag 25 *
    // 8 + 2 = 202, which as a varint is 202 and then 1. The first pass wraps no bytes and gives
    // 202, 1, 0; varint tests its end after the first byte, so a length of 0 still takes one. The
    // second pass puts 202, 1, 3 in front of those three bytes. The Lua table grows by one level
    // in the same pass, so both forms stay equally deep.
    const std::string chunk = R"lua(
local function varint(n)
  local s = ''
  repeat
    local byte = n % 128
    n = math.floor(n / 128)
    if n > 0 then byte = byte + 128 end
    s = s .. string.char(byte)
  until n == 0
  return s
end
local bytes, table = '', {}
for i = 1, )lua" + count + R"lua( do
  bytes = '\202\1' .. varint(#bytes) .. bytes  -- field 25 "next", length-delimited
  table = {next = table}
end
local decoded = pb.decode('keeltest.Everything', bytes)
local encoded = pb.encode('keeltest.Everything', table)
return tostring(decoded ~= nil) .. ' ' .. tostring(encoded == bytes))lua";
    // At 101 both calls must return nil: the first comparison is then false, and so is the second,
    // as nil does not equal the bytes. If either call raised, the text would start with "error:"
    // instead.
    EXPECT_EQ(lua.Run(chunk), nested == 100 ? "true true" : "false false") << nested << " levels";
  }
}

TEST_F(PbModuleTest, ReportsBadCallsAndBadBytes) {
  // An enum is not a message type, so its name is as unknown as a missing one. The bytes 255, 255
  // are a tag that never ends. In 114, 1, 255 the tag is 14 * 8 + 2, field `text`, with a length
  // of 1, but the byte 255 is not UTF-8. Empty bytes fail for Legacy, whose id is required. Its
  // proto2 enum is closed, so the number 9 is refused, whereas the proto3 enum of Everything takes
  // any int32.
  const std::vector<Case> cases = {
      {"pb.encode('keeltest.Nope', {})", "unknown message type 'keeltest.Nope'"},
      {"pb.decode('keeltest.Nope', '')", "unknown message type 'keeltest.Nope'"},
      {"pb.encode(nil, {})", "expected a message type name, got a nil"},
      {"pb.encode('keeltest.Color', {})", "unknown message type 'keeltest.Color'"},
      {"pb.encode('keeltest.Everything', 'x')", "cannot encode keeltest.Everything from a string"},
      {"pb.decode('keeltest.Everything', {})", "cannot decode keeltest.Everything from a table"},
      {"pb.decode('keeltest.Everything', '\\255\\255')",
       "cannot decode keeltest.Everything: the bytes are not a valid message of it"},
      {"pb.decode('keeltest.Everything', '\\114\\1\\255')",
       "cannot decode keeltest.Everything: the bytes are not a valid message of it"},
      {"pb.encode('keellegacy.Legacy', {level = 'LOW'})",
       "cannot encode keellegacy.Legacy: required fields are missing: id"},
      {"pb.decode('keellegacy.Legacy', '')",
       "cannot decode keellegacy.Legacy: required fields are missing: id"},
      {"pb.encode('keellegacy.Legacy', {id = 1, level = 9})",
       "cannot encode keellegacy.Legacy: keellegacy.Level has no value 9 (at level)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureOf(c.lua), c.expected) << c.lua;
}

TEST_F(PbModuleTest, LoadIsAllOrNothing) {
  // Captures the log, because a refused load must leave a warning for the host as well as return
  // its reason to the script.
  auto sink = std::make_shared<base::CaptureLogSink>();
  base::Log::AddSink(sink);
  // Fine has no fault of its own; only Bad refers to a type that does not exist. That makes it
  // possible to check below that nothing of the file was kept.
  std::string broken = R"pb(
    name: "keel/test/broken.proto"
    package: "keelbroken"
    syntax: "proto3"
    message_type { name: "Fine" }
    message_type {
      name: "Bad"
      field { name: "x" number: 1 type: TYPE_MESSAGE type_name: ".keelbroken.Missing" }
    }
  )pb";
  // The file name stays the same and one message is added, so this is a conflict with the loaded
  // file and not a new file.
  std::string changedTypes = std::string(kTypesProto) + R"pb(message_type { name: "Extra" })pb";
  std::string orphan = R"pb(
    name: "keel/test/orphan.proto"
    dependency: "keel/test/absent.proto"
    message_type { name: "Orphan" }
  )pb";
  std::string cycleA = R"pb(name: "a.proto" dependency: "b.proto")pb";
  std::string cycleB = R"pb(name: "b.proto" dependency: "a.proto")pb";
  // The last set holds both files of the cycle, so no import is missing and it is the ordering of
  // the files that has to notice the loop.
  const std::vector<Case> cases = {
      {"\xFF\xFF\xFF", "the bytes are not a serialised FileDescriptorSet"},
      {DescriptorSet({broken}),
       "file 'keel/test/broken.proto', keelbroken.Bad.x: \".keelbroken.Missing\" is not defined."},
      {DescriptorSet({changedTypes}),
       "file 'keel/test/types.proto' is already loaded with a different content"},
      {DescriptorSet({orphan}),
       "file 'keel/test/orphan.proto' imports 'keel/test/absent.proto', which is not loaded"},
      {DescriptorSet({cycleA, cycleB}), "file 'a.proto' is part of an import cycle"},
  };
  for (const Case& c : cases) {
    lua.SetGlobal("descriptors", c.lua);
    // Joining the two results also checks that a reason is there: with a nil in its place the
    // chunk would raise an error, and the text would differ.
    EXPECT_EQ(lua.Run("local ok, err = pb.load(descriptors); return tostring(ok) .. ': ' .. err"),
              "false: " + c.expected);
    EXPECT_TRUE(sink->Contains(base::LogLevel::Warning, c.expected)) << c.expected;
  }
  base::Log::RemoveSink(sink);
  // Fine is still unknown although it was valid, since its file was refused as a whole. The first
  // result is nil, so the dumped table has only the key 2.
  EXPECT_EQ(lua.Run("return {pb.encode('keelbroken.Fine', {})}"),
            "{[2]=\"unknown message type 'keelbroken.Fine'\"}");
  // The schemas loaded by the fixture still work after five refused loads, including the one that
  // tried to change types.proto.
  EXPECT_EQ(lua.Run("return pb.decode('keeltest.Inner', assert(pb.encode('keeltest.Inner', {id = 1})))"),
            "{id=1,label=\"\"}");
  // A wrong argument type is answered with false like any other refusal, and does not raise an
  // error.
  EXPECT_EQ(lua.Run("return tostring(pb.load(42))"), "false");
}

TEST_F(PbModuleTest, LoadsFilesOnTopOfLoadedOnesAndClearDropsThemAll) {
  // Exactly the types file that SetUp loaded; loading the same content again must succeed, unlike
  // the changed copy in the test above.
  lua.SetGlobal("same", DescriptorSet({kTypesProto}));
  // Its import is not part of the set and has to be found among the files loaded earlier.
  lua.SetGlobal("more", DescriptorSet({R"pb(
                                         name: "keel/test/more.proto"
                                         package: "keelmore"
                                         dependency: "keel/test/types.proto"
                                         message_type {
                                           name: "Wrapper"
                                           field {
                                             name: "inner"
                                             number: 1
                                             label: LABEL_OPTIONAL
                                             type: TYPE_MESSAGE
                                             type_name: ".keeltest.Inner"
                                           }
                                         }
                                       )pb"}));
  // The steps build on one another and must run in this order. Once pb.clear has dropped
  // everything, `more` fails on the very import that it found two steps before. The descriptor
  // bytes are Lua globals, which clearing does not touch, so the last steps can load the
  // `descriptors` from SetUp again and use them.
  const std::vector<Case> steps = {
      {"return tostring(pb.load(same))", "true"},
      {"return tostring(pb.load(more))", "true"},
      {"return pb.decode('keelmore.Wrapper', pb.encode('keelmore.Wrapper', {inner = {id = 2}}))",
       "{inner={id=2,label=\"\"}}"},
      {"pb.clear(); return {pb.encode('keeltest.Inner', {})}",
       "{[2]=\"unknown message type 'keeltest.Inner'\"}"},
      {"return {pb.load(more)}",
       "{[1]=false,[2]=\"file 'keel/test/more.proto' imports 'keel/test/types.proto', "
       "which is not loaded\"}"},
      {"return tostring(pb.load(descriptors))", "true"},
      {"return pb.decode('keeltest.Inner', pb.encode('keeltest.Inner', {label = 'back'}))",
       "{id=0,label=\"back\"}"},
  };
  for (const Case& step : steps) EXPECT_EQ(lua.Run(step.lua), step.expected) << step.lua;
}

}  // namespace
}  // namespace script::modules::testing
