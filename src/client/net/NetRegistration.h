// Registration of the networking and platform services: their script bindings and component types.
#pragma once

namespace script {
class Binder;
}

void RegisterNetBindings(script::Binder& binder);
void RegisterNetTypes();
