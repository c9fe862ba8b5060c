#include "client/boot/BootRegistration.h"

#include "client/boot/GameLogic.h"
#include "client/boot/Launch.h"
#include "client/boot/LaunchTipsAlert.h"
#include "client/boot/Main.h"
#include "client/boot/RawBgLoader.h"
#include "client/boot/UILuaLoading.h"
#include "client/boot/UISplash.h"

void RegisterBootBindings(script::Binder& binder) {
<<<<<<< HEAD
  RegisterMainBindings(binder);
=======
  RegisterGameLogicBindings(binder);
  RegisterUILuaLoadingBindings(binder);
>>>>>>> 8b28f8c5a28e2fb3e832143fec25b745a0b631fe
}

void RegisterBootTypes() {
  Launch::StaticType();
  LaunchTipsAlert::StaticType();
  RawBgLoader::StaticType();
  UISplash::StaticType();
<<<<<<< HEAD
  Main::StaticType();
=======
  GameLogic::StaticType();
  UILuaLoading::StaticType();
>>>>>>> 8b28f8c5a28e2fb3e832143fec25b745a0b631fe
}
