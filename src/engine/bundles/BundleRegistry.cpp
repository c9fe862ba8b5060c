/*
 * Owns the open bundles of a world and takes each through two stages. Open parses the table,
 * refuses a duplicate file name and adds the bundle to open_. Close moves it to closed_, where the
 * object stays alive until Reclaim frees it, so code still using it during the call is not left
 * with a dead object.
 */
#include "engine/bundles/BundleRegistry.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/assets/AssetStore.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleFormat.h"

namespace engine {

BundleRegistry::BundleRegistry(World& world) : world_(world) {}

BundleRegistry::~BundleRegistry() {
  // Bundles in closed_ were unanchored by Close, so only the open ones need it here.
  for (auto& bundle : open_) bundle->Unanchor();
}

Ref<AssetBundle> BundleRegistry::Open(base::Bytes bytes, std::string_view source) {
  auto table = ReadBundleTable(bytes);
  if (!table) {
    base::Log::Error("AssetBundle", "cannot open {0}: {1}", source, table.Error());
    return nullptr;
  }
  if (FindOpen(table->fileName)) {
    base::Log::Error("AssetBundle", "cannot open {0}: the bundle {1} is open already", source,
                     table->fileName);
    return nullptr;
  }
  // The bytes move only after the table is parsed from them and both refusals are past.
  auto shared = std::make_shared<const base::Bytes>(std::move(bytes));
  open_.push_back(std::make_unique<AssetBundle>(world_, std::move(shared), std::move(table).Value()));
  AssetBundle& bundle = *open_.back();
  bundle.RegisterScenes();
  return Ref<AssetBundle>(bundle);
}

AssetBundle* BundleRegistry::FindOpen(std::string_view fileName) const {
  for (const auto& bundle : open_) {
    if (bundle->FileName() == fileName) return bundle.get();
  }
  return nullptr;
}

std::vector<Ref<AssetBundle>> BundleRegistry::All() const {
  std::vector<Ref<AssetBundle>> all;
  for (const auto& bundle : open_) all.emplace_back(*bundle);
  return all;
}

void BundleRegistry::Close(AssetBundle& bundle, bool unloadAllLoadedObjects) {
  auto it = std::find_if(open_.begin(), open_.end(), [&](const auto& b) { return b.get() == &bundle; });
  // A bundle that is not open, such as one closed a moment ago, is ignored.
  if (it == open_.end()) return;
  bundle.UnregisterScenes();
  if (unloadAllLoadedObjects) {
    for (Ref<Asset>& asset : bundle.loaded_) {
      // The reference may be empty by now, so it is tested first.
      if (asset) DestroyAsset(*asset);
    }
  }
  bundle.Unanchor();
  closed_.push_back(std::move(*it));
  open_.erase(it);
}

void BundleRegistry::Reclaim() {
  closed_.clear();
}

// Closes the last opened bundle first; each Close shortens open_, which ends the loop.
void BundleRegistry::CloseAll(bool unloadAllLoadedObjects) {
  while (!open_.empty()) Close(*open_.back(), unloadAllLoadedObjects);
}

}  // namespace engine
