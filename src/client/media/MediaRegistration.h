// Registration of battle presentation and media: its script bindings.
#pragma once

namespace script {
class Binder;
}

void RegisterMediaBindings(script::Binder& binder);
