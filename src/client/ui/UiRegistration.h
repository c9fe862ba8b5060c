// Registration of the scene-node helpers: its script bindings.
#pragma once

namespace script {
class Binder;
}

void RegisterUiBindings(script::Binder& binder);
