// Registration of the configuration model: its script bindings and its component types.
#pragma once

namespace script {
class Binder;
}

void RegisterConfigBindings(script::Binder& binder);
void RegisterConfigTypes();
