// The script-facing classes of the engine and of the client, declared on the binder of the client's Lua
// state.
#pragma once

namespace script {
class Binder;
}

// Declares every bound class: the engine layer's first, then the client's.
void RegisterClientBindings(script::Binder& binder);
// script::Binder::Global() with RegisterClientBindings applied, once per process.
script::Binder& ClientBinder();
