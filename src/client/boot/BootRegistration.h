// Registration of the boot's component types and of the bindings of the three the scripts reach: the
// main scene's event relay Main, the game start driver GameLogic and the loading screen UILuaLoading. The
// first scene's types (Launch and its companions) have no bindings: they run before the Lua state exists.
#pragma once

namespace script {
class Binder;
}

void RegisterBootBindings(script::Binder& binder);
void RegisterBootTypes();
