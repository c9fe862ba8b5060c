#include "client/media/MediaRegistration.h"

#include "client/media/MovieCacheInfo.h"
#include "client/media/MovieUtil.h"
#include "client/media/SoundManager.h"
#include "script/Binder.h"

void RegisterMediaBindings(script::Binder& binder) {
  RegisterMovieCacheInfoBindings(binder);
  RegisterMovieUtilBindings(binder);
  RegisterSoundManagerBindings(binder);
}

void RegisterMediaTypes() {
  SoundManager::StaticType();
}
