// One shared cache entry of the asset cache: the loaded asset (a template, sprite, sound, material,
// texture, skeleton data, text, shader, video clip or scene), its reference count, and the one count
// it holds on the bundle handle the asset came from. Entries live in ResAssetPool; requests, holders
// and scripts own counts, not entries. Recycled; its generation rises on each recycling, so a load
// routine that outlives the entry's life never writes into its next one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/resources/BundleAsset.h"
#include "engine/Object.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class ResAsset : public std::enable_shared_from_this<ResAsset> {
 public:
  using UnloadFunc = std::function<void(engine::Ref<engine::Object>)>;

  ResAsset();

  // The first recycled entry or a new one, registered under `key` unless the use table holds the key
  // already (the loaders look a key up first).
  static std::shared_ptr<ResAsset> Create(const std::string& key);
  void Use(std::uint64_t count);
  // Never below 0; at 0 the entry is queued to be freed at a later end of frame.
  void Unuse(std::uint64_t count);
  // Takes `handle` as the entry's bundle handle, on which the caller has just taken a count; the entry
  // keeps a single count, whatever the number of load attempts.
  void HoldBundle(std::shared_ptr<BundleAsset> handle);

  std::shared_ptr<BundleAsset> bundleAsset;
  std::string key;
  std::string path;
  std::string loaded_path;
  // Empty: the bundle's first asset. For a scene entry the scene name.
  std::string res_assetName;
  // For a scene entry the loaded scene.
  engine::Ref<engine::Object> res_asset;
  bool isLoading = false;
  bool isLoaded = false;
  std::uint64_t refCounter = 0;
  UnloadFunc unloadResAssetFunc;
  std::uint64_t generation = 0;
  // Membership of ResAssetPool's queue and recycle list, so that neither takes an entry twice.
  bool inFreePool = false;
  bool inCache = false;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ResAsset*));
  KEEL_HOTFIX_SLOT(Hotfix0_Create, std::shared_ptr<ResAsset>(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_Use, void(ResAsset*, std::uint64_t));
  KEEL_HOTFIX_SLOT(Hotfix0_Unuse, void(ResAsset*, std::uint64_t));
};

void RegisterResAssetBindings(script::Binder& binder);
