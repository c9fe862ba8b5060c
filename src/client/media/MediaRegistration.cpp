#include "client/media/MediaRegistration.h"

#include "client/media/SoundManager.h"
#include "script/Binder.h"

void RegisterMediaBindings(script::Binder& binder) {
  RegisterSoundManagerBindings(binder);
}

void RegisterMediaTypes() {
  SoundManager::StaticType();
}
