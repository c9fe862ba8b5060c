// One movie file held in memory by the movie byte cache: the whole file under its movie path, with the
// state of its read. Players keep their own reference to the bytes while the video layer reads them, so
// dropping the entry never frees bytes that are playing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Bytes.h"
#include "engine/Routine.h"

namespace script {
class Binder;
}

// A player's own reference to a movie's bytes: it keeps them alive, at one address, while the video layer
// reads them, whatever happens to the cache entry. Releasing the pin is resetting it.
using MoviePin = std::shared_ptr<const base::Bytes>;

class MovieCacheInfo {
 public:
  // The movie path and table key ("video/" plus a movie name): no "res/" prefix, no extension.
  std::string cgPath;
  // The whole file; null until a read succeeded, never empty.
  MoviePin movieBytes;
  bool isLoading = false;
  // The last read has ended, with bytes or without.
  bool isLoaded = false;
  // The read routine started last for this entry, on HostRunner.
  engine::RoutineHandle cor;
};

// The scripts' object callback of the cache: it receives the entry.
using DelegateMovieCacheInfo = std::function<void(std::shared_ptr<MovieCacheInfo>)>;

void RegisterMovieCacheInfoBindings(script::Binder& binder);
