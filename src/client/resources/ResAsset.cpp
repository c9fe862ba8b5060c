/*
 * Hands out cache entries and keeps their counts. Create takes an entry from the pool's recycle
 * list or makes one, and registers it; Unuse passes it back to the pool at 0.
 */
#include "client/resources/ResAsset.h"

#include "client/resources/ResAssetPool.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(ResAsset, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ResAsset, Hotfix0_Create);
KEEL_REGISTER_HOTFIX(ResAsset, Hotfix0_Use);
KEEL_REGISTER_HOTFIX(ResAsset, Hotfix0_Unuse);

ResAsset::ResAsset() {
  KEEL_HOTFIX_CTOR(ResAsset, c_Hotfix0_ctor);
}

std::shared_ptr<ResAsset> ResAsset::Create(const std::string& key) {
  KEEL_HOTFIX_STATIC(ResAsset, Hotfix0_Create, key);
  std::shared_ptr<ResAsset> entry = ResAssetPool::GetFromCache();
  if (!entry) entry = std::make_shared<ResAsset>();
  entry->key = key;
  ResAssetPool::AddToUse(key, entry);
  return entry;
}

void ResAsset::Use(std::uint64_t count) {
  KEEL_HOTFIX(ResAsset, Hotfix0_Use, count);
  refCounter += count;
}

void ResAsset::Unuse(std::uint64_t count) {
  KEEL_HOTFIX(ResAsset, Hotfix0_Unuse, count);
  // The counts are unsigned, so 1 minus 3 is held at 0 instead of wrapping to a huge number.
  refCounter = count < refCounter ? refCounter - count : 0;
  if (refCounter == 0) ResAssetPool::Free(shared_from_this());
}

void ResAsset::HoldBundle(std::shared_ptr<BundleAsset> handle) {
  if (bundleAsset == handle) {
    // Held already: the count just taken is one too many.
    if (handle) handle->Unuse();
    return;
  }
  // The old handle's count goes back before the entry forgets the handle.
  if (bundleAsset) bundleAsset->Unuse();
  bundleAsset = std::move(handle);
}
