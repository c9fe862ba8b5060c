// Registration of the resource subsystem: its script bindings and component types.
#pragma once

namespace script {
class Binder;
}

void RegisterResourcesBindings(script::Binder& binder);
void RegisterResourcesTypes();
