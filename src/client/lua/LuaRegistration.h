// Registration of the script host and the script-bound components: its script bindings and its component
// types.
#pragma once

namespace script {
class Binder;
}

void RegisterLuaBindings(script::Binder& binder);
void RegisterLuaTypes();
