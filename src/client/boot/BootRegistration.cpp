#include "client/boot/BootRegistration.h"

#include "client/boot/LaunchTipsAlert.h"

void RegisterBootTypes() {
  LaunchTipsAlert::StaticType();
}
