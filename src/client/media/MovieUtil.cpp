#include "client/media/MovieUtil.h"

#include <utility>

#include "base/Log.h"
#include "client/config/GameConst.h"
#include "client/core/HostRunner.h"
#include "client/files/FileUtils.h"
#include "client/resources/BundleMananger.h"
#include "platform/web/FileUri.h"
#include "platform/web/WebRequest.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(MovieUtil, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(MovieUtil, Hotfix0_get_Instance);
KEEL_REGISTER_HOTFIX(MovieUtil, Hotfix0_LoadMovieBytes);
KEEL_REGISTER_HOTFIX(MovieUtil, Hotfix0_IE_LoadMovieBytes);
KEEL_REGISTER_HOTFIX(MovieUtil, Hotfix0_GetMovieFullPath);
KEEL_REGISTER_HOTFIX(MovieUtil, Hotfix0_GetCache);
KEEL_REGISTER_HOTFIX(MovieUtil, Hotfix0_RemoveCache);
KEEL_REGISTER_HOTFIX(MovieUtil, Hotfix0_Dispose);

namespace {

constexpr const char* kDomain = "MovieUtil";
// Movie files lie under this root in both folders, whatever the scripts set as the resource root.
constexpr const char* kMovieRoot = "res/";

void StopOnHost(engine::RoutineHandle& handle) {
  // Without a host the routine went with it.
  if (HostRunner* host = HostRunner::Instance()) host->StopRoutine(handle);
  handle = {};
}

// One running read. A routine stopped in the middle of it (RemoveCache, Dispose, or the restart stopping
// every routine on HostRunner) lets go of the request and leaves the entry not reading, so that a later
// request reads the file again instead of waiting for a read that no longer runs.
class RunningRead {
 public:
  RunningRead(MovieCacheInfo& entry, const std::string& fullPath)
      : entry_(entry), request_(platform::WebRequest::Get(platform::FileUri(fullPath))) {
    entry_.isLoading = true;
    entry_.isLoaded = false;
  }
  RunningRead(const RunningRead&) = delete;
  RunningRead& operator=(const RunningRead&) = delete;
  ~RunningRead() {
    request_->Dispose();
    entry_.isLoading = false;
  }

  platform::WebRequest& Request() { return *request_; }

 private:
  MovieCacheInfo& entry_;
  std::shared_ptr<platform::WebRequest> request_;
};

}  // namespace

MovieUtil::MovieUtil() {
  KEEL_HOTFIX_CTOR(MovieUtil, c_Hotfix0_ctor);
}

MovieUtil* MovieUtil::Instance() {
  KEEL_HOTFIX_STATIC(MovieUtil, Hotfix0_get_Instance);
  if (!_instance) _instance = std::make_unique<MovieUtil>();
  return _instance.get();
}

std::shared_ptr<MovieCacheInfo> MovieUtil::LoadMovieBytes(const std::string& cgPath,
                                                          DelegateMovieCacheInfo callback) {
  KEEL_HOTFIX(MovieUtil, Hotfix0_LoadMovieBytes, cgPath, callback);
  std::shared_ptr<MovieCacheInfo>& slot = _caches[cgPath];
  if (!slot) {
    slot = std::make_shared<MovieCacheInfo>();
    slot->cgPath = cgPath;
  }
  // The slot may move while the read's first steps run; the entry does not.
  const std::shared_ptr<MovieCacheInfo> entry = slot;
  if (entry->movieBytes) {
    if (callback) callback(entry);
    return entry;
  }
  HostRunner* host = HostRunner::Instance();
  if (host == nullptr) {
    base::Log::Error(kDomain, "LoadMovieBytes: no HostRunner to read {0} on", cgPath);
    return entry;
  }
  entry->cor = host->StartRoutine(IE_LoadMovieBytes(entry, std::move(callback)));
  return entry;
}

engine::Routine MovieUtil::IE_LoadMovieBytes(std::shared_ptr<MovieCacheInfo> cacheInfo,
                                             DelegateMovieCacheInfo callback) {
  KEEL_HOTFIX(MovieUtil, Hotfix0_IE_LoadMovieBytes, cacheInfo, callback);
  return RunLoadMovieBytes(std::move(cacheInfo), std::move(callback));
}

engine::Routine MovieUtil::RunLoadMovieBytes(std::shared_ptr<MovieCacheInfo> cacheInfo,
                                             DelegateMovieCacheInfo callback) {
  while (cacheInfo->isLoading) {
    co_await engine::NextFrame();
    if (!Holds(*cacheInfo)) co_return;
  }
  if (!cacheInfo->movieBytes) {
    const std::string fullPath = GetMovieFullPath(cacheInfo->cgPath);
    {
      RunningRead read(*cacheInfo, fullPath);
      co_await read.Request().Send();
      platform::WebRequest& request = read.Request();
      if (!request.Succeeded()) {
        base::Log::Warning(kDomain, "LoadMovieBytes: {0} was not read: {1}", fullPath, request.Error());
      } else if (request.Body().empty()) {
        base::Log::Warning(kDomain, "LoadMovieBytes: {0} is empty", fullPath);
      } else {
        cacheInfo->movieBytes = std::make_shared<const base::Bytes>(request.TakeBody());
      }
    }
    if (!cacheInfo->movieBytes) base::Log::Error(kDomain, "MovieUtil 加载失败:{0}", fullPath);
    cacheInfo->isLoaded = true;
  }
  // An entry dropped while it was read belongs to no one who asked the table any more.
  if (callback && Holds(*cacheInfo)) callback(cacheInfo);
}

std::string MovieUtil::GetMovieFullPath(const std::string& name) {
  KEEL_HOTFIX(MovieUtil, Hotfix0_GetMovieFullPath, name);
  const std::string key = kMovieRoot + name;
  if (BundleMananger::Instance().IsUseIn(key)) {
    return FileUtils::Mapper(BundleMananger::InPath() + key + GameConst::RES_END);
  }
  return BundleMananger::OutPath() + key + GameConst::RES_END;
}

std::shared_ptr<MovieCacheInfo> MovieUtil::GetCache(const std::string& cgPath) {
  KEEL_HOTFIX(MovieUtil, Hotfix0_GetCache, cgPath);
  const auto found = _caches.find(cgPath);
  return found == _caches.end() ? nullptr : found->second;
}

void MovieUtil::RemoveCache(const std::string& cgPath) {
  KEEL_HOTFIX(MovieUtil, Hotfix0_RemoveCache, cgPath);
  const auto found = _caches.find(cgPath);
  if (found == _caches.end()) return;
  const std::shared_ptr<MovieCacheInfo> entry = std::move(found->second);
  _caches.erase(found);
  StopOnHost(entry->cor);
}

void MovieUtil::Dispose() {
  KEEL_HOTFIX(MovieUtil, Hotfix0_Dispose);
  // Emptied first: a stopped read must not find its entry still listed.
  auto caches = std::exchange(_caches, {});
  for (auto& [path, entry] : caches) {
    if (entry) StopOnHost(entry->cor);
  }
}

bool MovieUtil::Holds(const MovieCacheInfo& cacheInfo) const {
  const auto found = _caches.find(cacheInfo.cgPath);
  return found != _caches.end() && found->second.get() == &cacheInfo;
}
