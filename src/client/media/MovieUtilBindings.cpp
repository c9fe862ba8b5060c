#include "client/media/MovieUtil.h"
#include "script/Class.h"

// The read routine itself stays on the host side: routines do not travel to the scripts.
void RegisterMovieUtilBindings(script::Binder& binder) {
  using M = MovieUtil;
  script::Class<M>(binder, "MovieUtil")
      .StaticProperty("Instance", &M::Instance)
      .Method("LoadMovieBytes", &M::LoadMovieBytes)
      .Method("GetMovieFullPath", &M::GetMovieFullPath)
      .Method("GetCache", &M::GetCache)
      .Method("RemoveCache", &M::RemoveCache)
      .Method("Dispose", &M::Dispose);
}
