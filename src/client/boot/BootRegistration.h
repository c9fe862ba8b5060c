// Registration of the boot's component types and of the bindings of the three the scripts reach: the
// game start driver GameLogic, the loading screen UILuaLoading and the main scene's relay Main. The first
// scene's types (Launch and its companions) have no bindings: they run before the Lua state exists.
#pragma once

namespace script {
class Binder;
}

void RegisterBootBindings(script::Binder& binder);
void RegisterBootTypes();
