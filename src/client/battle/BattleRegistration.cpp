/*
 * Passes one binder to both scrollers' binding functions, and separately calls StaticType on the
 * same two classes.
 */
#include "client/battle/BattleRegistration.h"

#include "client/battle/BatBg.h"
#include "client/battle/LoopBg.h"
#include "script/Binder.h"

void RegisterBattleBindings(script::Binder& binder) {
  RegisterBatBgBindings(binder);
  RegisterLoopBgBindings(binder);
}

void RegisterBattleTypes() {
  BatBg::StaticType();
  LoopBg::StaticType();
}
