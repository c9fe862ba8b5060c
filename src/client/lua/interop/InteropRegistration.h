// Registration of the reflection helpers that scripts use on host values: its script bindings.
#pragma once

namespace script {
class Binder;
}

void RegisterInteropBindings(script::Binder& binder);
