/*
 * Gathers the registrations of the media classes into two calls, one for script bindings and one
 * for component types. MovieFreeHandler gets a type but no binding; MovieCacheInfo and MovieUtil
 * are not components and get only bindings.
 */
#include "client/media/MediaRegistration.h"

#include "client/media/MovieCacheInfo.h"
#include "client/media/MovieFreeHandler.h"
#include "client/media/MovieUtil.h"
#include "client/media/OpenCGPlayer.h"
#include "client/media/RenderPipelineAssetSetting.h"
#include "client/media/SoundManager.h"
#include "script/Binder.h"

void RegisterMediaBindings(script::Binder& binder) {
  RegisterMovieCacheInfoBindings(binder);
  RegisterMovieUtilBindings(binder);
  RegisterOpenCGPlayerBindings(binder);
  RegisterRenderPipelineAssetSettingBindings(binder);
  RegisterSoundManagerBindings(binder);
}

void RegisterMediaTypes() {
  MovieFreeHandler::StaticType();
  OpenCGPlayer::StaticType();
  RenderPipelineAssetSetting::StaticType();
  SoundManager::StaticType();
}
