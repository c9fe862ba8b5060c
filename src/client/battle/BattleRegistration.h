// Registration of the battle presentation: its script bindings and component types.
#pragma once

namespace script {
class Binder;
}

void RegisterBattleBindings(script::Binder& binder);
void RegisterBattleTypes();
