// Registration of the resource subsystem: its script bindings.
#pragma once

namespace script {
class Binder;
}

void RegisterResourcesBindings(script::Binder& binder);
