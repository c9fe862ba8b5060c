#include "client/media/MediaRegistration.h"

#include "client/media/MovieCacheInfo.h"
#include "client/media/MovieUtil.h"

void RegisterMediaBindings(script::Binder& binder) {
  RegisterMovieCacheInfoBindings(binder);
  RegisterMovieUtilBindings(binder);
}
