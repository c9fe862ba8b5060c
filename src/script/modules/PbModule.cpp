/*
 * Converts Lua tables to protobuf bytes and back through reflection, for message types that are
 * looked up by name on each call. Encoding walks the table, finds each field by its key, fills a
 * message and serialises it; decoding parses the bytes and then walks the message's fields to
 * build a table. The module's functions share one type registry per Lua state, carried as their
 * upvalue. Bad input is not raised as a Lua error but returned as nil, or false from `load`, with
 * a reason that names the place in the table when encoding.
 */
#include "script/modules/PbModule.h"

#include <google/protobuf/io/coded_stream.h>
#include <lua.hpp>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "base/Utf.h"
#include "script/modules/LuaTables.h"
#include "script/modules/PbTypeRegistry.h"
#include "script/modules/ValuePath.h"

namespace script::modules {
namespace {

namespace pb = google::protobuf;
using Field = pb::FieldDescriptor;
using Reflection = pb::Reflection;
// The shape shared by Reflection's SetInt32/AddInt32 and their kin.
template <class T>
using Setter = void (Reflection::*)(pb::Message*, const Field*, T) const;

constexpr const char* kRegistryKey = "keel.pb.registry";
// Messages inside the top message, in both directions: decoding tells the library's parser this limit
// (its own default), encoding refuses one level more, so a table that contains itself fails here.
constexpr int kMaxNesting = 100;
// Larger 64-bit magnitudes travel as decimal strings, so no integer is silently rounded.
constexpr std::int64_t kLargestExactInteger = std::int64_t{1} << 53;

int PushFailure(lua_State* L, std::string_view message) {
  lua_pushnil(L);
  lua_pushlstring(L, message.data(), message.size());
  return 2;
}

std::string TypeName(lua_State* L, int index) {
  return luaL_typename(L, index);
}

// 17 significant digits tell any two doubles apart, so 0.1 prints as 0.10000000000000001. The
// longest such text has 24 characters and fits the buffer.
std::string NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Built by appending: GCC 12 warns falsely about `"'" + std::string(...)` at -O3.
std::string Quoted(std::string_view text, char quote) {
  std::string quoted(1, quote);
  quoted.append(text).push_back(quote);
  return quoted;
}

// The value must already be a string: `lua_tolstring` would change a number in place. The view
// keeps embedded zero bytes and points into Lua's memory, so it holds only while the string stays
// reachable, here by staying on the stack.
std::string_view StringAt(lua_State* L, int index) {
  size_t size = 0;
  const char* text = lua_tolstring(L, index, &size);
  return {text, size};
}

// Proto3 readers reject a string field that is not UTF-8, so such a message must not be written at all.
bool MustBeUtf8(const Field* field) {
  return field->type() == Field::TYPE_STRING && field->file()->syntax() == pb::FileDescriptor::SYNTAX_PROTO3;
}

// Lua table -> message, through reflection.
class MessageFiller {
 public:
  explicit MessageFiller(lua_State* L) : L_(L) {}

  // `table` is absolute. On failure the stack holds what was pushed so far; the caller resets it.
  bool Fill(int table, pb::Message& message, int depth) {
    const pb::Descriptor* type = message.GetDescriptor();
    if (depth > kMaxNesting) return Fail("messages nest deeper than 100 levels (is there a cycle?)");
    // Four slots cover one level: the key and value of the field, and the key and value of a map
    // entry below it. A nested message asks for its own four.
    if (!lua_checkstack(L_, 4)) return Fail("out of Lua stack space");
    lua_pushnil(L_);
    while (lua_next(L_, table)) {
      int value = lua_gettop(L_);
      // Tested before the key is read as text, because turning a number key into a string in place
      // would confuse the next `lua_next`.
      if (lua_type(L_, value - 1) != LUA_TSTRING) {
        return Fail("fields of " + type->full_name() + " are named by strings, not by a " +
                    TypeName(L_, value - 1));
      }
      std::string name(StringAt(L_, value - 1));
      const Field* field = type->FindFieldByName(name);
      if (!field) return Fail(type->full_name() + " has no field '" + name + "'");
      if (!SetField(value, message, field, depth)) {
        // The path grows from the inside out: the innermost failure sets the message, and each
        // level adds its own step in front while it returns.
        path_.PrependField(name);
        return false;
      }
      // Only the value goes; the key stays on top, since `lua_next` needs it to find the following
      // entry.
      lua_pop(L_, 1);
    }
    return true;
  }

  std::string Error() const { return path_.Describe(error_); }

 private:
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  bool SetField(int value, pb::Message& message, const Field* field, int depth) {
    // Maps are tested first because protobuf describes a map field as a repeated field of entry
    // messages, so `is_repeated` is true for it as well.
    if (field->is_map()) return AddEntries(value, message, field, depth);
    if (field->is_repeated()) return AddElements(value, message, field, depth);
    // Setting a second member would silently clear the first, and as Lua's order of traversal is
    // unspecified, which one survived would be a matter of chance. The synthetic oneof behind a
    // proto3 `optional` field is not a real one and is passed over.
    if (const pb::OneofDescriptor* oneof = field->real_containing_oneof()) {
      const Field* chosen = message.GetReflection()->GetOneofFieldDescriptor(message, oneof);
      if (chosen && chosen != field) {
        return Fail("'" + chosen->name() + "' and '" + field->name() + "' are both members of oneof '" +
                    oneof->name() + "'");
      }
    }
    return Store(value, message, field, false, depth);
  }

  bool AddElements(int value, pb::Message& message, const Field* field, int depth) {
    if (!lua_istable(L_, value)) return Fail("a repeated field takes an array, not a " + TypeName(L_, value));
    // A list with a hole is refused, not cut short: `{1, nil, 3}` has the keys 1 and 3, and the
    // largest, 3, differs from the count, 2. An empty table passes with length 0 and adds nothing.
    std::optional<size_t> length = SequenceLength(L_, value);
    if (!length) return Fail("a repeated field takes an array, with exactly the keys 1..n");
    for (size_t i = 1; i <= *length; ++i) {
      lua_rawgeti(L_, value, static_cast<int>(i));
      if (!Store(lua_gettop(L_), message, field, true, depth)) {
        path_.PrependIndex(i);
        return false;
      }
      lua_pop(L_, 1);
    }
    return true;
  }

  bool AddEntries(int value, pb::Message& message, const Field* field, int depth) {
    if (!lua_istable(L_, value)) return Fail("a map field takes a table, not a " + TypeName(L_, value));
    const Field* keyField = field->message_type()->map_key();
    const Field* valueField = field->message_type()->map_value();
    lua_pushnil(L_);
    while (lua_next(L_, value)) {
      int entryValue = lua_gettop(L_);
      // The entry is added before its key and value are converted. A failure can leave it half
      // filled, which does no harm because `Encode` then drops the whole message.
      pb::Message* entry = message.GetReflection()->AddMessage(&message, field);
      // The key and the value are singular fields of the entry message, hence `add` is false
      // although the map itself is repeated.
      if (!Store(entryValue - 1, *entry, keyField, false, depth) ||
          !Store(entryValue, *entry, valueField, false, depth)) {
        path_.PrependKey(KeyLabel(entryValue - 1));
        return false;
      }
      lua_pop(L_, 1);
    }
    return true;
  }

  // Sets a singular field, or appends to a repeated one when `add` is true.
  bool Store(int value, pb::Message& message, const Field* field, bool add, int depth) {
    const pb::Reflection* reflection = message.GetReflection();
    switch (field->cpp_type()) {
      case Field::CPPTYPE_INT32:
        return StoreInteger<std::int32_t>(value, message, field, add, &Reflection::SetInt32,
                                          &Reflection::AddInt32);
      case Field::CPPTYPE_INT64:
        return StoreInteger<std::int64_t>(value, message, field, add, &Reflection::SetInt64,
                                          &Reflection::AddInt64);
      case Field::CPPTYPE_UINT32:
        return StoreInteger<std::uint32_t>(value, message, field, add, &Reflection::SetUInt32,
                                           &Reflection::AddUInt32);
      case Field::CPPTYPE_UINT64:
        return StoreInteger<std::uint64_t>(value, message, field, add, &Reflection::SetUInt64,
                                           &Reflection::AddUInt64);
      case Field::CPPTYPE_DOUBLE:
      case Field::CPPTYPE_FLOAT: {
        if (lua_type(L_, value) != LUA_TNUMBER)
          return Fail("expected a number, got a " + TypeName(L_, value));
        double number = lua_tonumber(L_, value);
        if (field->cpp_type() == Field::CPPTYPE_DOUBLE) {
          add ? reflection->AddDouble(&message, field, number)
              : reflection->SetDouble(&message, field, number);
        } else {
          auto narrow = static_cast<float>(number);
          add ? reflection->AddFloat(&message, field, narrow) : reflection->SetFloat(&message, field, narrow);
        }
        return true;
      }
      case Field::CPPTYPE_BOOL: {
        if (lua_type(L_, value) != LUA_TBOOLEAN)
          return Fail("expected a boolean, got a " + TypeName(L_, value));
        bool flag = lua_toboolean(L_, value) != 0;
        add ? reflection->AddBool(&message, field, flag) : reflection->SetBool(&message, field, flag);
        return true;
      }
      case Field::CPPTYPE_STRING: {
        if (lua_type(L_, value) != LUA_TSTRING)
          return Fail("expected a string, got a " + TypeName(L_, value));
        std::string text(StringAt(L_, value));
        if (MustBeUtf8(field) && !base::IsValidUtf8(text))
          return Fail("a string field takes UTF-8 text; bytes fields take any bytes");
        add ? reflection->AddString(&message, field, std::move(text))
            : reflection->SetString(&message, field, std::move(text));
        return true;
      }
      case Field::CPPTYPE_ENUM: {
        int number = 0;
        if (!ToEnum(value, field->enum_type(), number)) return false;
        add ? reflection->AddEnumValue(&message, field, number)
            : reflection->SetEnumValue(&message, field, number);
        return true;
      }
      case Field::CPPTYPE_MESSAGE: {
        if (!lua_istable(L_, value)) return Fail("expected a table, got a " + TypeName(L_, value));
        // The inner message comes into being before its table is read, so an empty table still
        // encodes as a message that is present, unlike a field left out of the table.
        pb::Message* inner =
            add ? reflection->AddMessage(&message, field) : reflection->MutableMessage(&message, field);
        return Fill(value, *inner, depth + 1);
      }
    }
    return Fail("field '" + field->name() + "' has a type this module does not know");
  }

  template <class T>
  bool StoreInteger(int value, pb::Message& message, const Field* field, bool add, Setter<T> set,
                    Setter<T> append) {
    T number{};
    // The conversion runs first and reports its own error, so the message is touched only with a
    // number known to fit T.
    if (!ToInteger(value, field->cpp_type_name(), number)) return false;
    (message.GetReflection()->*(add ? append : set))(&message, field, number);
    return true;
  }

  // Numbers must be integral and in range; decimal strings carry the values a double cannot hold exactly.
  template <class T>
  bool ToInteger(int value, const char* rangeName, T& out) {
    if (lua_type(L_, value) == LUA_TNUMBER) {
      // For int32, `digits` is 31 and the upper bound 2147483648: 2147483647 passes and 2147483648
      // does not. Infinity equals its own truncation, so the range tests are what stops it. The
      // cast below relies on all three tests, since converting a double out of range is undefined.
      double number = lua_tonumber(L_, value);
      // 2^digits is exact as a double, unlike the largest value of T; NaN fails the first test.
      bool fits = number == std::trunc(number) &&
                  number >= static_cast<double>(std::numeric_limits<T>::min()) &&
                  number < std::ldexp(1.0, std::numeric_limits<T>::digits);
      if (!fits) return Fail(NumberText(number) + " is not an integer in the range of " + rangeName);
      out = static_cast<T>(number);
      return true;
    }
    if (lua_type(L_, value) == LUA_TSTRING) {
      std::string_view text = StringAt(L_, value);
      // `from_chars` takes no leading space or plus sign, and no minus for unsigned types. It
      // stops at the first character that does not belong, so "12x" yields 12 without an error,
      // and only the comparison of `end` rejects it.
      auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), out);
      if (code == std::errc() && end == text.data() + text.size()) return true;
      return Fail(Quoted(text, '\'') + " is not a decimal integer in the range of " + rangeName);
    }
    return Fail("expected an integer (a number or a decimal string), got a " + TypeName(L_, value));
  }

  bool ToEnum(int value, const pb::EnumDescriptor* type, int& out) {
    if (lua_type(L_, value) == LUA_TSTRING) {
      // A string is taken as a value's name even when it looks like a number: "1" is searched for
      // as a name and fails, while the number 1 is accepted by value.
      std::string name(StringAt(L_, value));
      const pb::EnumValueDescriptor* known = type->FindValueByName(name);
      if (!known) return Fail(type->full_name() + " has no value named '" + name + "'");
      out = known->number();
      return true;
    }
    if (lua_type(L_, value) == LUA_TNUMBER) {
      if (!ToInteger(value, "int32", out)) return false;
      // Open enums keep numbers they do not declare; closed ones would move them to the unknown fields.
      bool open = type->file()->syntax() == pb::FileDescriptor::SYNTAX_PROTO3;
      if (open || type->FindValueByNumber(out)) return true;
      return Fail(type->full_name() + " has no value " + std::to_string(out));
    }
    return Fail("expected an enum value name or number, got a " + TypeName(L_, value));
  }

  // String keys are quoted so that an error tells the key "1" from the number 1. The type is
  // tested before any conversion, which leaves the key on the stack as it was.
  std::string KeyLabel(int key) {
    if (lua_type(L_, key) == LUA_TSTRING) return Quoted(StringAt(L_, key), '"');
    if (lua_type(L_, key) == LUA_TNUMBER) return NumberText(lua_tonumber(L_, key));
    if (lua_type(L_, key) == LUA_TBOOLEAN) return lua_toboolean(L_, key) ? "true" : "false";
    return TypeName(L_, key);
  }

  lua_State* L_;
  std::string error_;
  ValuePath path_;
};

// Message -> Lua table.
class TableBuilder {
 public:
  explicit TableBuilder(lua_State* L) : L_(L) {}

  void PushMessage(const pb::Message& message) {
    // The parser's depth limit bounds the recursion, so a few slots per level always suffice.
    luaL_checkstack(L_, 4, "pb.decode");
    const pb::Descriptor* type = message.GetDescriptor();
    const pb::Reflection* reflection = message.GetReflection();
    lua_createtable(L_, 0, type->field_count());
    for (int i = 0; i < type->field_count(); ++i) {
      const Field* field = type->field(i);
      if (field->is_map()) {
        PushMap(message, field);
      } else if (field->is_repeated()) {
        PushList(message, field);
      } else if ((field->cpp_type() == Field::CPPTYPE_MESSAGE || field->real_containing_oneof()) &&
                 !reflection->HasField(message, field)) {
        // Left out of the table, for two reasons. Reading an unset message field yields its
        // default instance, so a type that contains itself would recurse without end. And a table
        // with every member of a oneof could not be encoded again, as `SetField` refuses two.
        // Other unset scalars do appear, with their default value.
        continue;
      } else {
        PushValue(message, field, std::nullopt);
      }
      lua_setfield(L_, -2, field->name().c_str());
    }
  }

 private:
  void PushList(const pb::Message& message, const Field* field) {
    int size = message.GetReflection()->FieldSize(message, field);
    lua_createtable(L_, size, 0);
    for (int i = 0; i < size; ++i) {
      PushValue(message, field, i);
      // Protobuf counts elements from 0 and Lua from 1, so element 0 lands under key 1 and the
      // result is a sequence that `AddElements` accepts.
      lua_rawseti(L_, -2, i + 1);
    }
  }

  void PushMap(const pb::Message& message, const Field* field) {
    const pb::Reflection* reflection = message.GetReflection();
    const Field* keyField = field->message_type()->map_key();
    const Field* valueField = field->message_type()->map_value();
    int size = reflection->FieldSize(message, field);
    lua_createtable(L_, 0, size);
    for (int i = 0; i < size; ++i) {
      const pb::Message& entry = reflection->GetRepeatedMessage(message, field, i);
      PushValue(entry, keyField, std::nullopt);
      PushValue(entry, valueField, std::nullopt);
      // Takes the key from below the value, hence the order of the two pushes. Protobuf allows
      // only integers, booleans and strings as map keys, so the key is never nil or NaN, which Lua
      // would refuse. A 64-bit key too large for a double becomes a string key.
      lua_rawset(L_, -3);
    }
  }

  // A singular field, or element `index` of a repeated one.
  void PushValue(const pb::Message& message, const Field* field, std::optional<int> index) {
    const pb::Reflection* r = message.GetReflection();
    switch (field->cpp_type()) {
      case Field::CPPTYPE_INT32:
        lua_pushnumber(L_, index ? r->GetRepeatedInt32(message, field, *index) : r->GetInt32(message, field));
        return;
      case Field::CPPTYPE_UINT32:
        lua_pushnumber(L_,
                       index ? r->GetRepeatedUInt32(message, field, *index) : r->GetUInt32(message, field));
        return;
      case Field::CPPTYPE_INT64: {
        std::int64_t number =
            index ? r->GetRepeatedInt64(message, field, *index) : r->GetInt64(message, field);
        // 9007199254740992, which is 2^53, goes out as a number and 9007199254740993 as a string,
        // because a double would round it to its neighbour. `ToInteger` reads both forms, so a
        // decoded value can be encoded again.
        PushWide(number, number >= -kLargestExactInteger && number <= kLargestExactInteger);
        return;
      }
      case Field::CPPTYPE_UINT64: {
        std::uint64_t number =
            index ? r->GetRepeatedUInt64(message, field, *index) : r->GetUInt64(message, field);
        PushWide(number, number <= static_cast<std::uint64_t>(kLargestExactInteger));
        return;
      }
      case Field::CPPTYPE_DOUBLE:
        lua_pushnumber(L_,
                       index ? r->GetRepeatedDouble(message, field, *index) : r->GetDouble(message, field));
        return;
      case Field::CPPTYPE_FLOAT:
        // Widening is exact but shows the float's own rounding: a field set to 0.1 arrives as
        // about 0.10000000149.
        lua_pushnumber(L_, index ? r->GetRepeatedFloat(message, field, *index) : r->GetFloat(message, field));
        return;
      case Field::CPPTYPE_BOOL:
        lua_pushboolean(L_, index ? r->GetRepeatedBool(message, field, *index) : r->GetBool(message, field));
        return;
      case Field::CPPTYPE_STRING: {
        // Reflection may build the text here when it has no stored string to refer to, so
        // `scratch` must live until Lua has copied the bytes.
        std::string scratch;
        const std::string& text = index ? r->GetRepeatedStringReference(message, field, *index, &scratch)
                                        : r->GetStringReference(message, field, &scratch);
        lua_pushlstring(L_, text.data(), text.size());
        return;
      }
      case Field::CPPTYPE_ENUM: {
        int number =
            index ? r->GetRepeatedEnumValue(message, field, *index) : r->GetEnumValue(message, field);
        // A number the enum does not declare, as open enums may hold, is passed on as a number and
        // not lost. `ToEnum` takes names and numbers alike.
        if (const pb::EnumValueDescriptor* known = field->enum_type()->FindValueByNumber(number)) {
          lua_pushstring(L_, known->name().c_str());
        } else {
          lua_pushnumber(L_, number);
        }
        return;
      }
      case Field::CPPTYPE_MESSAGE:
        PushMessage(index ? r->GetRepeatedMessage(message, field, *index) : r->GetMessage(message, field));
        return;
    }
  }

  template <class T>
  void PushWide(T number, bool exact) {
    if (exact) {
      lua_pushnumber(L_, static_cast<double>(number));
    } else {
      std::string text = std::to_string(number);
      lua_pushlstring(L_, text.data(), text.size());
    }
  }

  lua_State* L_;
};

// Works only inside the functions `OpenPb` registers, whose first upvalue is the registry. That
// upvalue also keeps the userdata from being collected while one of them can still be called.
PbTypeRegistry& RegistryOf(lua_State* L) {
  return *static_cast<PbTypeRegistry*>(lua_touserdata(L, lua_upvalueindex(1)));
}

int CollectRegistry(lua_State* L) {
  // Lua owns and frees the memory, so only the destructor runs here, the counterpart of the
  // placement new in `PushRegistry`.
  static_cast<PbTypeRegistry*>(lua_touserdata(L, 1))->~PbTypeRegistry();
  return 0;
}

// One registry per state, kept in the Lua registry, so every opening of the module sees the same types.
void PushRegistry(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, kRegistryKey);
  if (lua_isuserdata(L, -1)) return;
  lua_pop(L, 1);
  new (lua_newuserdata(L, sizeof(PbTypeRegistry))) PbTypeRegistry();
  lua_newtable(L);
  lua_pushcfunction(L, CollectRegistry);
  lua_setfield(L, -2, "__gc");
  // Attached only after the object is built and `__gc` is in place, so the finaliser can neither
  // meet raw memory nor be missed.
  lua_setmetatable(L, -2);
  // One reference goes into the Lua registry; the other stays on the stack for the caller, as in
  // the early return above.
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, kRegistryKey);
}

// The message type named by argument 1, or nullptr after pushing nil and the reason.
const pb::Descriptor* TypeArgument(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING) {
    // Leaves two values on the stack, which is why callers answer a null type with `return 2`.
    PushFailure(L, "expected a message type name, got a " + TypeName(L, 1));
    return nullptr;
  }
  std::string_view name = StringAt(L, 1);
  const pb::Descriptor* type = RegistryOf(L).FindMessage(name);
  if (!type) PushFailure(L, "unknown message type '" + std::string(name) + "'");
  return type;
}

int Load(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING) {
    lua_pushboolean(L, 0);
    lua_pushstring(L, ("load expects the bytes of a FileDescriptorSet, got a " + TypeName(L, 1)).c_str());
    return 2;
  }
  base::Result<std::size_t> loaded = RegistryOf(L).Load(StringAt(L, 1));
  lua_pushboolean(L, loaded.Ok());
  if (loaded.Ok()) return 1;
  lua_pushlstring(L, loaded.Error().data(), loaded.Error().size());
  return 2;
}

int Clear(lua_State* L) {
  RegistryOf(L).Clear();
  return 0;
}

int Encode(lua_State* L) {
  const pb::Descriptor* type = TypeArgument(L);
  if (!type) return 2;
  if (!lua_istable(L, 2))
    return PushFailure(L, "cannot encode " + type->full_name() + " from a " + TypeName(L, 2));
  // Extra arguments are dropped, so the table sits at the top, at the absolute index 2 that `Fill`
  // needs.
  lua_settop(L, 2);
  std::unique_ptr<pb::Message> message = RegistryOf(L).NewMessage(type);
  MessageFiller filler(L);
  if (!filler.Fill(2, *message, 0)) {
    // A failed fill leaves keys and values from every level it had reached. The error text is held
    // in C++ strings, so clearing the stack does not lose it.
    lua_settop(L, 2);
    return PushFailure(L, "cannot encode " + type->full_name() + ": " + filler.Error());
  }
  if (!message->IsInitialized()) {
    return PushFailure(L, "cannot encode " + type->full_name() +
                              ": required fields are missing: " + message->InitializationErrorString());
  }
  std::string bytes;
  // Required fields were checked just above, where the missing ones can be named, so the partial
  // form need not look again.
  if (!message->SerializePartialToString(&bytes)) {
    return PushFailure(L, "cannot encode " + type->full_name() + ": the message is too large");
  }
  lua_pushlstring(L, bytes.data(), bytes.size());
  return 1;
}

bool ParseWithinNesting(std::string_view bytes, pb::Message& message) {
  pb::io::CodedInputStream input(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                 static_cast<int>(bytes.size()));
  input.SetRecursionLimit(kMaxNesting);
  // The partial merge does not mind missing required fields, which `Decode` reports separately. It
  // can also stop early and still succeed, at a stray end-group tag, so the second test makes sure
  // the input was read to its end.
  return message.MergePartialFromCodedStream(&input) && input.ConsumedEntireMessage();
}

int Decode(lua_State* L) {
  const pb::Descriptor* type = TypeArgument(L);
  if (!type) return 2;
  if (lua_type(L, 2) != LUA_TSTRING) {
    return PushFailure(L, "cannot decode " + type->full_name() + " from a " + TypeName(L, 2));
  }
  std::string_view bytes = StringAt(L, 2);
  std::unique_ptr<pb::Message> message = RegistryOf(L).NewMessage(type);
  // The size is tested first because the parser takes an int length and `ParseWithinNesting` casts
  // to it unchecked.
  if (bytes.size() > INT_MAX || !ParseWithinNesting(bytes, *message)) {
    return PushFailure(L, "cannot decode " + type->full_name() + ": the bytes are not a valid message of it");
  }
  if (!message->IsInitialized()) {
    return PushFailure(L, "cannot decode " + type->full_name() +
                              ": required fields are missing: " + message->InitializationErrorString());
  }
  lua_settop(L, 2);
  TableBuilder(L).PushMessage(*message);
  return 1;
}

}  // namespace

int OpenPb(lua_State* L) {
  const luaL_Reg functions[] = {
      {"load", Load}, {"encode", Encode}, {"decode", Decode}, {"clear", Clear}, {nullptr, nullptr}};
  lua_newtable(L);
  PushRegistry(L);
  // Gives each function the registry as its one upvalue and pops it, leaving the module table on
  // top as the value to return.
  luaL_setfuncs(L, functions, 1);
  return 1;
}

}  // namespace script::modules
