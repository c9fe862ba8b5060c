// The development tools' script bindings and component types.
#pragma once

namespace script {
class Binder;
}

void RegisterDevtoolsBindings(script::Binder& binder);
void RegisterDevtoolsTypes();
