// The deferred freer of movie players: a component kept across scene loads under which movie player
// nodes are created. A player handed over is stopped, destroyed at the first end of frame at which it
// reports the stopped status, and its pinned bytes are released one end of frame after that, so the
// video layer never reads a buffer that is gone.
#pragma once

#include <string>
#include <vector>

#include "client/media/MovieCacheInfo.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/media/VideoController.h"

// One queued release: the controller whose node goes, and the pin to release after it.
struct VideoFreeData {
  engine::Ref<engine::VideoController> com;
  MoviePin gc_handler;
};

class MovieFreeHandler : public engine::Component {
  KEEL_COMPONENT(MovieFreeHandler, engine::Component)

 public:
  // Set when the handler wakes, null again once it is destroyed.
  static MovieFreeHandler* Instance() { return _instance.Get(); }

  // Moves the controller's node under this one as "<name>_toFree", stops its player, drops the cache
  // entry of `moviePath` (unless empty) and queues the node and the pin for release.
  void AddFreeVideoMovie(engine::VideoController* com, const std::string& moviePath, MoviePin pinHandle);

  std::vector<VideoFreeData> _freeList;
  // Records carried to the next pass; kept to reuse its storage.
  std::vector<VideoFreeData> _tempFreeList;
  // Pins released at the next pass.
  std::vector<MoviePin> _freeHandleList;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Routine IE_Free();

  inline static engine::Ref<MovieFreeHandler> _instance;
};
