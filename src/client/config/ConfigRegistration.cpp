/*
 * Registers the configuration classes for scripts one after another, and asks for
 * GameConfigLoader's StaticType so that its component type is registered.
 */
#include "client/config/ConfigRegistration.h"

#include "client/config/GameConfigLoader.h"
#include "client/config/GameConst.h"
#include "client/config/ServiceStatic.h"

void RegisterConfigBindings(script::Binder& binder) {
  RegisterGameConstBindings(binder);
  RegisterGameConfigLoaderBindings(binder);
  RegisterServiceStaticBindings(binder);
}

void RegisterConfigTypes() {
  GameConfigLoader::StaticType();
}
