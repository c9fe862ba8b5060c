// Registration of the development tools: their script bindings and their component types.
#pragma once

namespace script {
class Binder;
}

void RegisterDevtoolsBindings(script::Binder& binder);
void RegisterDevtoolsTypes();
