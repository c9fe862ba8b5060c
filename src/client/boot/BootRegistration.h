// Registration of the boot components' types and of the one the scripts reach, `Main`. The others run
// before the Lua state exists and have no bindings.
#pragma once

namespace script {
class Binder;
}

void RegisterBootBindings(script::Binder& binder);
void RegisterBootTypes();
