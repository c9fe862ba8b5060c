// The client's script-facing classes. RegisterClientBindings declares them on a binder, after the engine
// layer's (script::RegisterEngineBindings); the host calls it once on script::Binder::Global() before it
// opens the Lua state. Each class's registration function lives beside it in <Type>Bindings.cpp.
#pragma once

namespace script {
class Binder;
}

void RegisterClientBindings(script::Binder& binder);

void RegisterMessengerBindings(script::Binder& binder);
void RegisterScriptTypeBindings(script::Binder& binder);
void RegisterScriptArrayBindings(script::Binder& binder);
void RegisterScriptListBindings(script::Binder& binder);
void RegisterScriptDictionaryBindings(script::Binder& binder);
void RegisterScriptDelegateBindings(script::Binder& binder);
void RegisterScriptHelperBindings(script::Binder& binder);
