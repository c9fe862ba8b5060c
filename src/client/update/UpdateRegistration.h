// Registration of the version lists and hot update: its script bindings.
#pragma once

namespace script {
class Binder;
}

void RegisterUpdateBindings(script::Binder& binder);
void RegisterUpdateTypes();
