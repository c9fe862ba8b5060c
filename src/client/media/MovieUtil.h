// The process-wide table of movie files read whole into memory: it builds a movie's file path, reads the
// file once with a web request on HostRunner, keeps the bytes under the movie path until a player frees
// that movie, and lets several players and preloaders wait for the same read. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "client/media/MovieCacheInfo.h"
#include "engine/Routine.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class MovieUtil {
 public:
  MovieUtil();

  // Made on first use; never null.
  static MovieUtil* Instance();

  // The entry of the path, made and registered when there is none. Without bytes a new read starts (its
  // routine recorded in `cor`); with bytes the callback, if any, is called at once. Callers that pass
  // no callback poll `isLoaded` and `movieBytes`.
  std::shared_ptr<MovieCacheInfo> LoadMovieBytes(const std::string& cgPath, DelegateMovieCacheInfo callback);
  // Waits while another routine reads the entry, then reads the file unless the bytes are there, and
  // calls back. A read of an entry that was dropped meanwhile ends without a callback.
  engine::Routine IE_LoadMovieBytes(std::shared_ptr<MovieCacheInfo> cacheInfo,
                                    DelegateMovieCacheInfo callback);
  // "res/" + name + ".res" in the package folder, through the path mapper, when the bundle manager reads
  // the key "res/" + name from there; otherwise in the download folder, unmapped.
  std::string GetMovieFullPath(const std::string& name);
  // Null for a path not in the table; never starts a read.
  std::shared_ptr<MovieCacheInfo> GetCache(const std::string& cgPath);
  // Stops the entry's recorded read and drops the entry; an unknown path does nothing.
  void RemoveCache(const std::string& cgPath);
  // Stops every entry's recorded read and empties the table; the instance stays usable.
  void Dispose();

  std::unordered_map<std::string, std::shared_ptr<MovieCacheInfo>> _caches;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(MovieUtil*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_Instance, MovieUtil*());
  KEEL_HOTFIX_SLOT(Hotfix0_LoadMovieBytes,
                   std::shared_ptr<MovieCacheInfo>(MovieUtil*, const std::string&, DelegateMovieCacheInfo));
  KEEL_HOTFIX_SLOT(Hotfix0_IE_LoadMovieBytes,
                   engine::Routine(MovieUtil*, std::shared_ptr<MovieCacheInfo>, DelegateMovieCacheInfo));
  KEEL_HOTFIX_SLOT(Hotfix0_GetMovieFullPath, std::string(MovieUtil*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetCache, std::shared_ptr<MovieCacheInfo>(MovieUtil*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_RemoveCache, void(MovieUtil*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_Dispose, void(MovieUtil*));

 private:
  engine::Routine RunLoadMovieBytes(std::shared_ptr<MovieCacheInfo> cacheInfo,
                                    DelegateMovieCacheInfo callback);
  // Whether the entry is still the table's entry of its path.
  bool Holds(const MovieCacheInfo& cacheInfo) const;

  inline static std::unique_ptr<MovieUtil> _instance;
};

void RegisterMovieUtilBindings(script::Binder& binder);
