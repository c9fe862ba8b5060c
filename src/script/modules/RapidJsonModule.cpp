/*
 * Converts Lua values to JSON text and back through RapidJSON-style events. Encoding walks the
 * value on the Lua stack recursively and sends events to a compact or pretty writer; decoding
 * receives events from the JSON reader and assembles tables on the stack. Both directions share
 * the null sentinel and two metatables in the Lua registry, which mark a table as an object or an
 * array. The open function registers these metatables, and decoding and marking fetch them by
 * name, so it has to run first in each state. Bad input to encode or decode yields nil and a
 * message, while the marking functions raise.
 */
#include "script/modules/RapidJsonModule.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/JsonReading.h"
#include "script/modules/LuaTables.h"
#include "script/modules/ValuePath.h"

namespace script::modules {
namespace {

// Deep enough for any real document; a cycle reaches it quickly and fails instead of exhausting the C stack.
constexpr std::size_t kMaxDepth = 1000;
constexpr const char* kMarkField = "__jsontype";
// Registry names of the two metatables shared by all marked tables of a state.
constexpr const char* kObjectMeta = "keel.rapidjson.object";
constexpr const char* kArrayMeta = "keel.rapidjson.array";

// Its address is json null: unique in the process, so it compares equal across states and modules.
const char kNullSentinel = 0;

void PushNull(lua_State* L) {
  lua_pushlightuserdata(L, const_cast<char*>(&kNullSentinel));
}

// Only this one address is null; other light userdata are refused by the encoder.
bool IsNull(lua_State* L, int index) {
  return lua_islightuserdata(L, index) && lua_touserdata(L, index) == &kNullSentinel;
}

// Returns the number of pushed results, so a Lua function can return this call directly.
int PushFailure(lua_State* L, std::string_view message) {
  lua_pushnil(L);
  lua_pushlstring(L, message.data(), message.size());
  return 2;
}

enum class Shape { Unmarked, Object, Array };

// Leaves the stack as it found it: lua_getmetatable pushes nothing when there is no metatable,
// otherwise the metatable and the field are popped together. A field with another value counts as
// no mark.
Shape MarkOf(lua_State* L, int index) {
  if (!lua_getmetatable(L, index)) return Shape::Unmarked;
  lua_pushstring(L, kMarkField);
  lua_rawget(L, -2);
  Shape shape = Shape::Unmarked;
  // The type is tested first because lua_tostring gives null for a nil field, and a string_view
  // cannot be made from null.
  if (lua_type(L, -1) == LUA_TSTRING) {
    std::string_view mark = lua_tostring(L, -1);
    if (mark == "object") shape = Shape::Object;
    if (mark == "array") shape = Shape::Array;
  }
  lua_pop(L, 2);
  return shape;
}

// Integral values that fit a 64-bit integer are written as integers, so 3 stays "3" and not "3.0".
template <class Writer>
void WriteNumber(Writer& writer, double value) {
  constexpr double kTwoPow63 = 9223372036854775808.0;
  constexpr double kTwoPow64 = 18446744073709551616.0;
  if (value == std::trunc(value)) {
    // The upper bound is exclusive because 2^63 itself does not fit an int64 and the cast would be
    // undefined. So 2^63 goes out as a uint64, and 1e20, beyond both ranges, as a double.
    if (value >= -kTwoPow63 && value < kTwoPow63) {
      writer.Int64(static_cast<std::int64_t>(value));
      return;
    }
    if (value > 0 && value < kTwoPow64) {
      writer.Uint64(static_cast<std::uint64_t>(value));
      return;
    }
  }
  writer.Double(value);
}

// Streams one Lua value to the writer, depth first: Encode chooses by type, tables go through
// EncodeTable, and their children come back to Encode one level deeper. A failure returns false
// through every level, and each adds its step to path_. For {a = {1, f}} with a function f, "[2]"
// is prepended first and then ".a", so the message ends in "(at a[2])".
template <class Writer>
class Encoder {
 public:
  Encoder(lua_State* L, Writer& writer, bool sortKeys) : L_(L), writer_(writer), sortKeys_(sortKeys) {}

  // `index` is absolute. On failure the Lua stack is left as it was mid-way; the caller resets it.
  bool Encode(int index, int depth) {
    switch (lua_type(L_, index)) {
      case LUA_TNIL:
        writer_.Null();
        return true;
      case LUA_TBOOLEAN:
        writer_.Bool(lua_toboolean(L_, index) != 0);
        return true;
      case LUA_TNUMBER: {
        double value = lua_tonumber(L_, index);
        // The writer would refuse these values too, but its result is not checked here, so they
        // must be caught first.
        if (!std::isfinite(value)) return Fail("cannot encode NaN or infinity");
        WriteNumber(writer_, value);
        return true;
      }
      case LUA_TSTRING: {
        size_t size = 0;
        // The explicit size keeps strings with embedded zero bytes whole.
        const char* text = lua_tolstring(L_, index, &size);
        writer_.String(text, static_cast<rapidjson::SizeType>(size));
        return true;
      }
      case LUA_TTABLE:
        return EncodeTable(index, depth);
      default:
        if (IsNull(L_, index)) {
          writer_.Null();
          return true;
        }
        return Fail(std::string("cannot encode a value of type ") + luaL_typename(L_, index));
    }
  }

  std::string Error() const { return path_.Describe(error_); }

 private:
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  bool EncodeTable(int index, int depth) {
    // The root has depth 0, so 1000 nested tables pass and the 1001st fails.
    if (static_cast<std::size_t>(depth) >= kMaxDepth)
      return Fail("tables nest deeper than 1000 levels (is there a cycle?)");
    // Every open level keeps slots on the Lua stack, and a C function is only guaranteed a few, so
    // each level reserves its own.
    if (!lua_checkstack(L_, 4)) return Fail("out of Lua stack space");
    Shape shape = MarkOf(L_, index);
    // The object mark is honoured before the keys are examined, so a marked {} gives {} and a
    // marked {7, 8} gives {"1":7,"2":8}.
    if (shape == Shape::Object) return EncodeObject(index, depth);

    std::optional<size_t> length = SequenceLength(L_, index);
    if (!length && shape == Shape::Array)
      return Fail("a table marked as an array must have exactly the keys 1..n");
    // This tests whether there is a length, not whether it is zero: an empty sequence goes on to
    // be written as an array.
    if (!length) return EncodeObject(index, depth);

    writer_.StartArray();
    for (size_t i = 1; i <= *length; ++i) {
      // The element stays on top while it is encoded, so lua_gettop is its absolute index, and
      // nested calls must leave the stack balanced when they succeed.
      lua_rawgeti(L_, index, static_cast<int>(i));
      if (!Encode(lua_gettop(L_), depth + 1)) {
        path_.PrependIndex(i);
        return false;
      }
      lua_pop(L_, 1);
    }
    writer_.EndArray();
    return true;
  }

  bool EncodeObject(int index, int depth) {
    writer_.StartObject();
    if (sortKeys_) {
      if (!EncodeSortedMembers(index, depth)) return false;
    } else {
      std::string key;
      lua_pushnil(L_);
      while (lua_next(L_, index)) {
        // lua_next leaves the key below the value. Only the value is popped afterwards, since the
        // key is needed to find the next entry.
        if (!KeyText(lua_gettop(L_) - 1, key) || !EncodeMember(key, lua_gettop(L_), depth)) return false;
        lua_pop(L_, 1);
      }
    }
    writer_.EndObject();
    return true;
  }

  // The keys stay reachable in a scratch table while sorted by their text, then the values are read back.
  bool EncodeSortedMembers(int index, int depth) {
    // Pairs each key's text with its slot in the scratch table. The original key is needed for the
    // lookup: the number 10 sorts as "10", but the string "10" would not find its value.
    std::vector<std::pair<std::string, int>> keys;
    lua_newtable(L_);
    int held = lua_gettop(L_);
    lua_pushnil(L_);
    while (lua_next(L_, index)) {
      lua_pop(L_, 1);
      std::string text;
      if (!KeyText(lua_gettop(L_), text)) return false;
      int slot = static_cast<int>(keys.size()) + 1;
      // A copy goes into the scratch table because lua_rawseti pops it, while the key itself must
      // stay for lua_next.
      lua_pushvalue(L_, -1);
      lua_rawseti(L_, held, slot);
      keys.emplace_back(std::move(text), slot);
    }
    // Orders by bytes, not by number, so the keys 9, 10 and "a" come out as "10", "9", "a".
    std::sort(keys.begin(), keys.end());
    for (const auto& [text, slot] : keys) {
      lua_rawgeti(L_, held, slot);
      // Replaces the key on top of the stack with its value.
      lua_rawget(L_, index);
      if (!EncodeMember(text, lua_gettop(L_), depth)) return false;
      lua_pop(L_, 1);
    }
    lua_pop(L_, 1);
    return true;
  }

  // The key is already written when the value fails, so the output is then incomplete and
  // EncodeWith must not hand it out.
  bool EncodeMember(const std::string& key, int valueIndex, int depth) {
    writer_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    if (Encode(valueIndex, depth + 1)) return true;
    path_.PrependField(key);
    return false;
  }

  // Never converts the key in place: lua_next needs it unchanged.
  bool KeyText(int index, std::string& out) {
    if (lua_type(L_, index) == LUA_TSTRING) {
      size_t size = 0;
      const char* text = lua_tolstring(L_, index, &size);
      out.assign(text, size);
      return true;
    }
    if (lua_type(L_, index) == LUA_TNUMBER) {
      double value = lua_tonumber(L_, index);
      // NaN cannot be a Lua table key, so infinity is the case met here.
      if (!std::isfinite(value)) return Fail("cannot encode an infinite table key");
      // Using the same number routine as for values makes the key 3 read "3" and 1.5 read "1.5".
      rapidjson::StringBuffer buffer;
      rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
      WriteNumber(writer, value);
      out.assign(buffer.GetString(), buffer.GetSize());
      return true;
    }
    return Fail(std::string("cannot encode a table key of type ") + luaL_typename(L_, index));
  }

  lua_State* L_;
  Writer& writer_;
  bool sortKeys_;
  std::string error_;
  ValuePath path_;
};

// `buffer` must be the one `writer` writes to. On failure its partial text is ignored, and the
// stack is cut back to the argument to drop whatever the walk left behind.
template <class Writer>
int EncodeWith(lua_State* L, Writer& writer, const rapidjson::StringBuffer& buffer, bool sortKeys) {
  Encoder<Writer> encoder(L, writer, sortKeys);
  if (!encoder.Encode(1, 0)) {
    lua_settop(L, 1);
    return PushFailure(L, encoder.Error());
  }
  lua_pushlstring(L, buffer.GetString(), buffer.GetSize());
  return 1;
}

int Encode(lua_State* L) {
  bool pretty = false;
  bool sortKeys = false;
  if (!lua_isnoneornil(L, 2)) {
    if (!lua_istable(L, 2)) return PushFailure(L, "encode options must be a table");
    lua_getfield(L, 2, "pretty");
    pretty = lua_toboolean(L, -1) != 0;
    lua_getfield(L, 2, "sort_keys");
    sortKeys = lua_toboolean(L, -1) != 0;
  }
  // Drops the options and the fields read from them, so the value is alone in slot 1. A call
  // without arguments gets nil there and encodes as null.
  lua_settop(L, 1);
  rapidjson::StringBuffer buffer;
  if (pretty) {
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    return EncodeWith(L, writer, buffer, sortKeys);
  }
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  return EncodeWith(L, writer, buffer, sortKeys);
}

// Builds the Lua value on the stack as the reader reports it; the open containers are the top stack slots.
class Builder {
 public:
  // Both metatables are given as absolute stack indices; they must stay in place below the values
  // being built.
  Builder(lua_State* L, int objectMeta, int arrayMeta)
      : L_(L), objectMeta_(objectMeta), arrayMeta_(arrayMeta) {}

  // A nil would leave a hole in an array and drop the member from an object, so null becomes the
  // sentinel.
  bool Null() {
    PushNull(L_);
    return Store();
  }
  bool Bool(bool value) {
    lua_pushboolean(L_, value);
    return Store();
  }
  bool Int64(std::int64_t value) { return Number(static_cast<double>(value)); }
  bool Uint64(std::uint64_t value) { return Number(static_cast<double>(value)); }
  bool Double(double value) { return Number(value); }
  bool String(const char* text, rapidjson::SizeType size, bool) {
    lua_pushlstring(L_, text, size);
    return Store();
  }
  // The key waits on the stack, above its table, until Store takes it together with the value that
  // follows.
  bool Key(const char* text, rapidjson::SizeType size, bool) {
    lua_pushlstring(L_, text, size);
    return true;
  }
  bool StartObject() { return Open(objectMeta_, false); }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool StartArray() { return Open(arrayMeta_, true); }
  bool EndArray(rapidjson::SizeType) { return Close(); }

  // Lets Decode tell a stop caused by the Lua stack from a fault in the text.
  bool OutOfStack() const { return outOfStack_; }

 private:
  struct Level {
    bool isArray;
    // The last index filled in an array; stays 0 for objects.
    int count;
  };

  bool Number(double value) {
    lua_pushnumber(L_, value);
    return Store();
  }

  bool Open(int meta, bool isArray) {
    // Reserves room for the table, its metatable and the key and value pushed before the next
    // container opens. Returning false tells the reader to stop.
    if (!lua_checkstack(L_, 4)) {
      outOfStack_ = true;
      return false;
    }
    lua_newtable(L_);
    lua_pushvalue(L_, meta);
    lua_setmetatable(L_, -2);
    levels_.push_back({isArray, 0});
    return true;
  }

  // The level is popped first so that Store sees the parent. In [[5]], 5 becomes element 1 of the
  // inner table, and closing that table makes it element 1 of the outer one.
  bool Close() {
    levels_.pop_back();
    return Store();
  }

  // Moves the value just pushed into the open container; the root value simply stays on the stack.
  bool Store() {
    if (levels_.empty()) return true;
    Level& open = levels_.back();
    if (open.isArray) {
      lua_rawseti(L_, -2, ++open.count);
    } else {
      // Table, key and value are the top three slots, and the call pops the last two. A key
      // reported twice keeps the later value.
      lua_rawset(L_, -3);
    }
    return true;
  }

  lua_State* L_;
  int objectMeta_;
  int arrayMeta_;
  std::vector<Level> levels_;
  bool outOfStack_ = false;
};

int Decode(lua_State* L) {
  // Numbers are refused here because lua_tolstring would accept them and turn them into strings.
  if (lua_type(L, 1) != LUA_TSTRING) {
    return PushFailure(L, std::string("decode expects a JSON text, got ") + luaL_typename(L, 1));
  }
  size_t size = 0;
  const char* text = lua_tolstring(L, 1, &size);
  // The text stays in slot 1, which keeps the string that `text` points into alive during the
  // read. The metatables then land in slots 2 and 3, the indices given to the builder.
  lua_settop(L, 1);
  luaL_getmetatable(L, kObjectMeta);
  luaL_getmetatable(L, kArrayMeta);
  Builder builder(L, 2, 3);
  std::string problem;
  size_t offset = 0;
  if (const std::optional<base::JsonReadError> error =
          base::ReadJson(std::string_view(text, size), builder, kMaxDepth)) {
    problem = builder.OutOfStack() ? "out of Lua stack space" : error->what;
    offset = error->offset;
  }
  if (!problem.empty()) {
    // Drops the half-built containers and any waiting key above the metatables.
    lua_settop(L, 3);
    return PushFailure(L, "invalid JSON at offset " + std::to_string(offset) + ": " + problem);
  }
  return 1;
}

// Compares by identity, so a foreign metatable with its own __jsontype field is not taken for one
// of these. `index` must be absolute because each turn pushes a metatable.
bool IsMarkMetatable(lua_State* L, int index) {
  bool ours = false;
  for (const char* name : {kObjectMeta, kArrayMeta}) {
    luaL_getmetatable(L, name);
    ours = ours || lua_rawequal(L, index, -1);
    lua_pop(L, 1);
  }
  return ours;
}

// Sets the shared metatable on the table itself and adds no field to it. A table already marked
// can be marked again, and the new mark replaces the old.
int Mark(lua_State* L, const char* metaName) {
  if (lua_isnoneornil(L, 1)) {
    lua_settop(L, 0);
    lua_newtable(L);
  }
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_settop(L, 1);
  if (lua_getmetatable(L, 1)) {
    // The stack was cut to one slot, so the metatable just pushed is in slot 2.
    if (!IsMarkMetatable(L, 2)) {
      return luaL_argerror(L, 1,
                           "the table has a metatable of its own; give that a __jsontype field instead");
    }
    lua_pop(L, 1);
  }
  luaL_getmetatable(L, metaName);
  lua_setmetatable(L, 1);
  return 1;
}

int MarkObject(lua_State* L) {
  return Mark(L, kObjectMeta);
}
int MarkArray(lua_State* L) {
  return Mark(L, kArrayMeta);
}

// luaL_newmetatable pushes the existing metatable when the name is taken, so opening the module
// again in a state keeps earlier marks valid.
void RegisterMarkMetatable(lua_State* L, const char* name, const char* mark) {
  luaL_newmetatable(L, name);
  lua_pushstring(L, mark);
  lua_setfield(L, -2, kMarkField);
  lua_pop(L, 1);
}

}  // namespace

// Leaves just the module table on the stack, as its single result.
int OpenRapidJson(lua_State* L) {
  RegisterMarkMetatable(L, kObjectMeta, "object");
  RegisterMarkMetatable(L, kArrayMeta, "array");
  const luaL_Reg functions[] = {{"encode", Encode},
                                {"decode", Decode},
                                {"object", MarkObject},
                                {"array", MarkArray},
                                {nullptr, nullptr}};
  lua_newtable(L);
  luaL_setfuncs(L, functions, 0);
  PushNull(L);
  lua_setfield(L, -2, "null");
  return 1;
}

}  // namespace script::modules
