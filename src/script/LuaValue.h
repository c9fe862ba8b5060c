// A Lua value whose type C++ does not know in advance, such as the results of a chunk: its type, its
// plain value, and a conversion to any C++ type that has a script::Stack conversion.
#pragma once

#include <string>

#include "script/LuaRef.h"

struct lua_State;

namespace script {

class LuaValue {
 public:
  enum class Type { Nil, Boolean, Number, String, Table, Function, HostObject, Other };

  LuaValue() = default;

  Type GetType() const { return type_; }
  bool IsNil() const { return type_ == Type::Nil; }
  // The plain value; false, 0 and "" for values of another type.
  bool Boolean() const { return boolean_; }
  double Number() const { return number_; }
  const std::string& String() const { return string_; }

  // Converts through Stack<T>, as an argument of a bound function would be: As<LuaTable>(), As<int>(),
  // As<engine::Node*>(). A value that does not convert throws script::Error; a value of a closed state
  // logs and gives T{}.
  template <class T>
  T As() const;

  // For conversion traits.
  static LuaValue FromStack(lua_State* L, int index);
  void Push(lua_State* L) const;

 private:
  Type type_ = Type::Nil;
  bool boolean_ = false;
  double number_ = 0;
  std::string string_;
  LuaRef ref_;
};

}  // namespace script

#include "script/Stack.h"
