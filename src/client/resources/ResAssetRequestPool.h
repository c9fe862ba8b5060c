// The recycled load requests: every request handed out since Init, the disposed ones waiting for the
// end of the frame (reset there by IE_Free on HostRunner) and the reset ones ready to be handed out.
// Main thread only.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "client/resources/ResAssetRequest.h"
#include "engine/Routine.h"

class ResAssetRequestPool {
 public:
  // Starts the recycle routine when none runs and HostRunner exists.
  static void Init();
  // Stops the recycle routine and empties the three lists.
  static void Dispose();
  // Queues a disposed request, at most once.
  static void Free(std::shared_ptr<ResAssetRequest> request);
  static std::shared_ptr<ResAssetRequest> GetFromCache();
  // False for null or a request already listed.
  static bool AddToUse(std::shared_ptr<ResAssetRequest> request);
  static engine::Routine IE_Free();

  inline static std::vector<std::shared_ptr<ResAssetRequest>> _usePool;
  inline static std::vector<std::shared_ptr<ResAssetRequest>> _freePool;
  inline static std::deque<std::shared_ptr<ResAssetRequest>> _cacheData;
  inline static engine::RoutineHandle _cor;

 private:
  static engine::Routine RunFree();
};
