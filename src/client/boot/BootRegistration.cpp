#include "client/boot/BootRegistration.h"

#include "client/boot/Launch.h"
#include "client/boot/LaunchTipsAlert.h"
#include "client/boot/RawBgLoader.h"
#include "client/boot/UISplash.h"

void RegisterBootTypes() {
  Launch::StaticType();
  LaunchTipsAlert::StaticType();
  RawBgLoader::StaticType();
  UISplash::StaticType();
}
