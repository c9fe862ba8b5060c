#include <memory>
#include <optional>

#include "base/Bytes.h"
#include "client/media/MovieCacheInfo.h"
#include "script/Class.h"

void RegisterMovieCacheInfoBindings(script::Binder& binder) {
  using M = MovieCacheInfo;
  binder.AddHotfixType<DelegateMovieCacheInfo>();
  script::Class<M>(binder, "MovieCacheInfo")
      .Constructor<>()
      .Field("cgPath", &M::cgPath)
      // The bytes travel as a Lua string (a copy); nil while there are none. An empty string sets none,
      // so that the entry never holds an empty array.
      .Property(
          "movieBytes",
          [](M& entry) -> std::optional<base::Bytes> {
            if (!entry.movieBytes) return std::nullopt;
            return *entry.movieBytes;
          },
          [](M& entry, const std::optional<base::Bytes>& bytes) {
            entry.movieBytes =
                bytes && !bytes->empty() ? std::make_shared<const base::Bytes>(*bytes) : nullptr;
          })
      .Field("isLoading", &M::isLoading)
      .Field("isLoaded", &M::isLoaded);
}
