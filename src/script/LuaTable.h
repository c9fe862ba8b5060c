// A Lua table held from C++: fields by string or integer key, iteration, and calls of its functions as
// methods (`table:Call("__DoInit", component)` runs `table:__DoInit(component)`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "script/LuaRef.h"

namespace script {

class LuaValue;

class LuaTable : public LuaRef {
 public:
  LuaTable() = default;
  // For conversion traits: `ref` must reference a table (or nil).
  explicit LuaTable(LuaRef ref) : LuaRef(std::move(ref)) {}

  // Reads and writes go through the table's metatable (__index, __newindex) when it has one, raw
  // otherwise. A value that does not convert to T and an error raised by a metamethod throw
  // script::Error; a table of a closed state logs and reads T{} or writes nothing.
  template <class T>
  T Get(std::string_view key) const {
    return Read<T>(key);
  }
  template <class T>
  T Get(std::int64_t index) const {
    return Read<T>(index);
  }
  template <class T>
  void Set(std::string_view key, const T& value) const {
    Write(key, value);
  }
  template <class T>
  void Set(std::int64_t index, const T& value) const {
    Write(index, value);
  }

  // The raw length, #t without metamethods.
  std::size_t Length() const;
  // Every key and value, raw, in the order next() gives them.
  std::vector<std::pair<LuaValue, LuaValue>> Pairs() const;

  // Calls table[name](table, args...) as a protected call and converts its first result to R (nothing
  // for void). A Lua error, or a table[name] that is not a function, throws script::Error.
  template <class R = void, class... Args>
  R Call(std::string_view name, const Args&... args) const;

 private:
  template <class T, class Key>
  T Read(Key key) const;
  template <class T, class Key>
  void Write(Key key, const T& value) const;
};

}  // namespace script

#include "script/Stack.h"
