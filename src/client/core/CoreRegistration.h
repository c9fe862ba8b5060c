// Registration of the shared utilities, the global routine host and the scripts' routine host: its script
// bindings and its component types.
#pragma once

namespace script {
class Binder;
}

void RegisterCoreBindings(script::Binder& binder);
void RegisterCoreTypes();
