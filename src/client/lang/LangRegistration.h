// Registration of localisation: its script bindings and its component types.
#pragma once

namespace script {
class Binder;
}

void RegisterLangBindings(script::Binder& binder);
void RegisterLangTypes();
