/*
 * Retires movie players in steps spread over several frames, so that a pinned buffer outlives the
 * player reading it. AddFreeVideoMovie queues a controller with its pin; the routine begun in
 * OnStart goes through the queue once a frame, destroys players that have stopped and drops their
 * pins one pass later.
 */
#include "client/media/MovieFreeHandler.h"

#include <utility>

#include "base/Log.h"
#include "client/media/MovieUtil.h"
#include "engine/Node.h"
#include "engine/World.h"

KEEL_REGISTER_COMPONENT(MovieFreeHandler, "MovieFreeHandler")

void MovieFreeHandler::OnWake() {
  _instance = this;
  GetNode().KeepAcrossSceneLoads();
}

void MovieFreeHandler::OnStart() {
  StartRoutine(IE_Free());
}

void MovieFreeHandler::OnDestroy() {
  // A handler that woke later may already have taken the slot, which must then stay as it is.
  if (_instance.Get() == this) _instance.Reset();
}

void MovieFreeHandler::AddFreeVideoMovie(engine::VideoController* com, const std::string& moviePath,
                                         MoviePin pinHandle) {
  if (com == nullptr) {
    base::Log::Error("MovieFreeHandler", "AddFreeVideoMovie: no controller to free for \"{0}\"", moviePath);
    return;
  }
  engine::Node& node = com->GetNode();
  node.SetParent(&GetNode());
  node.SetName(node.Name() + "_toFree");
  com->Player().Stop();
  if (!moviePath.empty()) MovieUtil::Instance()->RemoveCache(moviePath);
  _freeList.push_back({com, std::move(pinHandle)});
}

engine::Routine MovieFreeHandler::IE_Free() {
  for (;;) {
    // Destroyed an end of frame ago: nothing reads these bytes any more.
    _freeHandleList.clear();
    if (!_freeList.empty()) {
      for (VideoFreeData& record : _freeList) {
        engine::VideoController* com = record.com.Get();
        if (com != nullptr && com->Player().Status() != engine::VideoStatus::Stopped) {
          com->Player().Stop();
          // Say pass 1 finds the player still playing and carries it over: pass 2 finds it stopped
          // and destroys it, and pass 3 releases the pin.
          _tempFreeList.push_back(std::move(record));
          continue;
        }
        if (com != nullptr) GetWorld().Destroy(com->GetNode());
        record.com.Reset();
        _freeHandleList.push_back(std::move(record.gc_handler));
      }
      _freeList.clear();
      std::swap(_freeList, _tempFreeList);
    }
    co_await engine::EndOfFrame();
  }
}
