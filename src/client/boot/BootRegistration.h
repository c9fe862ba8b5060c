// Registration of the boot's component types and of the bindings of those the scripts reach: `Main`, the
// game start driver GameLogic and the loading screen UILuaLoading. The first scene's types (Launch and its
// companions) have no bindings: they run before the Lua state exists.
#pragma once

namespace script {
class Binder;
}

void RegisterBootBindings(script::Binder& binder);
void RegisterBootTypes();
