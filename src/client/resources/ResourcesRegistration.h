// Registration of the bundle manager: its script bindings.
#pragma once

namespace script {
class Binder;
}

void RegisterResourcesBindings(script::Binder& binder);
