// What the binder knows of one bound class: its script name, its base, and its members as the entry
// points that each Lua state installs. Entries are kept at stable addresses: a state's closures point at
// them.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

struct lua_State;

namespace script::detail {

// One C++ function under a script name.
struct Function {
  // Reads the arguments, calls, pushes the results and returns their count; throws on bad arguments.
  std::function<int(lua_State*)> invoke;
  // Whether the arguments on the stack suit this function; chooses among overloads.
  std::function<bool(lua_State*)> matches;
};

// Every function under one name, tried in declaration order.
struct Overloads {
  std::string name;   // qualified, "engine.Node.SetActive", for messages
  int firstArgument;  // stack index of the first argument after the receiver or class table
  std::vector<Function> functions;
};

struct Property {
  std::string name;  // qualified
  // Pushes the value (instances: the receiver at index 1) and returns 1.
  std::function<int(lua_State*)> get;
  // Reads the value at index 3; empty for read-only members.
  std::function<void(lua_State*)> set;
};

struct EnumTable {
  std::string name;
  std::vector<std::pair<std::string, long long>> values;
};

enum class ClassKind { EngineObject, Record };

// How one value of a bound class travels held in a std::any: an engine object as engine::Ref<T> (so a
// destroyed one reads as nil), a record as std::shared_ptr<T>. For hosts that keep typed values apart
// from any state, such as typed containers that scripts fill.
struct HeldConversion {
  // Throws ConversionError when the value is not of the class.
  std::any (*read)(lua_State*, int) = nullptr;
  void (*push)(lua_State*, const std::any&) = nullptr;
  bool (*same)(const std::any&, const std::any&) = nullptr;
  std::any (*none)() = nullptr;
};

struct ClassInfo {
  ClassInfo(std::string name, std::type_index type, ClassKind kind)
      : name(std::move(name)), type(type), kind(kind) {}

  bool IsA(const ClassInfo& other) const;
  // The overloads under `member`, made on first use; null (logged) when a property has the name.
  Overloads* MethodNamed(std::string_view member);
  Overloads* StaticNamed(std::string_view member);
  // False (logged) when a member of that name already exists.
  bool AddProperty(std::string_view member, Property property);
  bool AddStaticProperty(std::string_view member, Property property);
  Overloads& ConstructorOverloads();
  std::string Qualified(std::string_view member) const { return name + "." + std::string(member); }

  std::string name;
  std::type_index type;
  ClassKind kind;
  std::optional<std::type_index> baseType;
  const ClassInfo* base = nullptr;  // resolved once the base class is declared
  // Records: converts a pointer of this class to one of its base.
  void* (*toBase)(void*) = nullptr;
  std::map<std::string, std::unique_ptr<Overloads>, std::less<>> methods;
  std::map<std::string, std::unique_ptr<Property>, std::less<>> properties;
  std::map<std::string, std::unique_ptr<Overloads>, std::less<>> statics;
  std::map<std::string, std::unique_ptr<Property>, std::less<>> staticProperties;
  std::unique_ptr<Overloads> constructors;
  std::vector<EnumTable> enums;
  HeldConversion held;
};

}  // namespace script::detail
