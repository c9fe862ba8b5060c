// Makes a binder's classes visible in one Lua state: a class table per class at its dotted global name
// (static functions, static fields and properties, enums, constructors through a call of the table) and
// an instance metatable per class (methods, fields and properties, inherited along the base chain).
#pragma once

struct lua_State;

namespace script {
class Binder;
}

namespace script::detail {

void InstallClasses(lua_State* L, const Binder& binder);

}  // namespace script::detail
