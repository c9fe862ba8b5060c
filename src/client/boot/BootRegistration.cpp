/*
 * Runs the boot's two registration lists: one passes the script binder to the three classes that
 * have bindings, the other calls StaticType on each of the seven component classes.
 */
#include "client/boot/BootRegistration.h"

#include "client/boot/GameLogic.h"
#include "client/boot/Launch.h"
#include "client/boot/LaunchTipsAlert.h"
#include "client/boot/Main.h"
#include "client/boot/RawBgLoader.h"
#include "client/boot/UILuaLoading.h"
#include "client/boot/UISplash.h"

void RegisterBootBindings(script::Binder& binder) {
  RegisterGameLogicBindings(binder);
  RegisterMainBindings(binder);
  RegisterUILuaLoadingBindings(binder);
}

void RegisterBootTypes() {
  Launch::StaticType();
  LaunchTipsAlert::StaticType();
  RawBgLoader::StaticType();
  UISplash::StaticType();
  GameLogic::StaticType();
  Main::StaticType();
  UILuaLoading::StaticType();
}
