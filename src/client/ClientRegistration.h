// What the client declares to the script bridge and to the engine: the script-facing classes on the
// binder of the client's Lua state, and the component types that scenes and scripts find by name even
// when nothing in the program names the type in C++. One line per subsystem.
#pragma once

namespace script {
class Binder;
}

// Declares every bound class: the engine layer's first, then each subsystem's.
void RegisterClientBindings(script::Binder& binder);
// script::Binder::Global() with RegisterClientBindings applied, once per process.
script::Binder& ClientBinder();

// Registers every component type of the client.
void RegisterClientTypes();
