// Registration of the UI helpers: their script bindings and component types.
#pragma once

namespace script {
class Binder;
}

void RegisterUiBindings(script::Binder& binder);
void RegisterUiTypes();
