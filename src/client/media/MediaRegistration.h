// Registration of battle presentation and media: its script bindings and component types.
#pragma once

namespace script {
class Binder;
}

void RegisterMediaBindings(script::Binder& binder);
void RegisterMediaTypes();
