/*
 * Drives the reference counts of pool entries by hand, without loading anything. An entry whose
 * count drops to zero is queued in _freePool; the end of a frame frees one queued entry that is
 * loaded and still at zero. Freeing takes it out of the use table, calls its unload function,
 * resets it and puts the object into _cacheData, from which Create takes it for another key. The
 * tests read both containers directly to tell queued entries from recycled ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResourcesFixture.h"
#include "client/resources/ResAsset.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TextAsset.h"

namespace keel::test {
namespace {

class ResAssetPoolTest : public ResourcesTest {
 protected:
  // The fixture's constructor leaves the pool disposed. No bundle is opened here, so the manager
  // is not needed.
  void SetUp() override { ResAssetPool::Init(); }

  // Sets isLoaded by hand, because an entry that is not loaded is never freed, and takes the given
  // number of counts.
  static std::shared_ptr<ResAsset> LoadedEntry(const std::string& key, std::uint64_t count = 1) {
    std::shared_ptr<ResAsset> entry = ResAsset::Create(key);
    entry->isLoaded = true;
    entry->Use(count);
    return entry;
  }
  static bool InUse(const std::string& key) { return ResAssetPool::GetFromUse(key) != nullptr; }
  // Built by appending: GCC 12 at -O3 warns falsely about Key(i).
  static std::string Key(int index) {
    std::string key = "k";
    key += std::to_string(index);
    return key;
  }
};

TEST_F(ResAssetPoolTest, EntriesThatReachZeroTogetherAreFreedOnePerEndOfFrameInOrder) {
  std::vector<std::shared_ptr<ResAsset>> entries;
  for (int i = 0; i < 10; ++i) entries.push_back(LoadedEntry(Key(i)));
  for (const auto& entry : entries) entry->Unuse(1);
  for (int i = 0; i < 10; ++i) {
    // All ten are at zero from the start, yet k1 is still in use after the first step and goes
    // with the second.
    EXPECT_TRUE(InUse(Key(i))) << "not before its end of frame";
    Step();
    EXPECT_FALSE(InUse(Key(i))) << "frame " << i;
  }
  EXPECT_EQ(ResAssetPool::_cacheData.size(), 10u);
  // k0 was freed first, so its object is at the front and is the first to be reused.
  EXPECT_EQ(ResAsset::Create("again"), entries.front()) << "recycled objects are taken from the front";
}

// The count runs 1, 0, 1, 0 and so reaches zero twice. A second place in the queue could recycle
// one object twice and hand it to two keys.
TEST_F(ResAssetPoolTest, AnEntryReleasedTakenAndReleasedInOneFrameIsQueuedAndFreedOnce) {
  auto entry = LoadedEntry("k");
  entry->Unuse(1);
  entry->Use(1);
  entry->Unuse(1);
  EXPECT_EQ(ResAssetPool::_freePool.size(), 1u);
  Step();
  EXPECT_FALSE(InUse("k"));
  EXPECT_TRUE(ResAssetPool::_freePool.empty());
  EXPECT_EQ(ResAssetPool::_cacheData.size(), 1u);
  EXPECT_EQ(entry->key, "") << "reset before it was recycled";
}

// Releasing 5 of 2 leaves 0 instead of wrapping around, and the entry is queued as usual.
TEST_F(ResAssetPoolTest, ReleasingMoreThanHeldStopsAtZeroAndFrees) {
  auto entry = LoadedEntry("k", 2);
  entry->Unuse(5);
  EXPECT_EQ(entry->refCounter, 0u);
  Step();
  EXPECT_FALSE(InUse("k"));
}

TEST_F(ResAssetPoolTest, AQueuedEntryIsSkippedWhileTakenAgainOrStillLoading) {
  auto taken = LoadedEntry("taken");
  auto loading = LoadedEntry("loading");
  loading->isLoaded = false;
  taken->Unuse(1);
  loading->Unuse(1);
  taken->Use(1);
  // Neither may go: one has a count of 1 again, the other is at zero but not loaded.
  Step(3);
  EXPECT_TRUE(InUse("taken"));
  EXPECT_TRUE(InUse("loading"));
  // Raising the flag is enough; the entry kept its place in the queue and needs no further Unuse.
  loading->isLoaded = true;
  Step();
  EXPECT_FALSE(InUse("loading"));
  taken->Unuse(1);
  Step();
  EXPECT_FALSE(InUse("taken")) << "still queued, eligible again at 0";
}

TEST_F(ResAssetPoolTest, FreeingCallsTheUnloadFunctionWithTheAsset) {
  auto entry = LoadedEntry("k");
  auto text = engine::AdoptAsset(std::make_unique<engine::TextAsset>(base::Bytes{}));
  entry->res_asset = text;
  std::vector<engine::Object*> unloaded;
  // Records the pointer and destroys nothing, which is why the text must still be alive after the
  // entry is freed.
  entry->unloadResAssetFunc = [&](engine::Ref<engine::Object> asset) { unloaded.push_back(asset.Get()); };
  entry->Unuse(1);
  Step();
  EXPECT_EQ(unloaded, std::vector<engine::Object*>{text.Get()});
  EXPECT_TRUE(text) << "the cache never destroys an asset by itself";
}

// After Dispose a key may name a newer entry: freeing the old one must not take the new one out.
TEST_F(ResAssetPoolTest, FreeingAnEntryRemovesOnlyThatVeryEntryFromTheUseTable) {
  auto old = LoadedEntry("k");
  // Empties the use table, while the local pointer keeps the old entry alive; the next Create of
  // "k" then makes a second one.
  ResAssetPool::Dispose();
  auto newer = LoadedEntry("k");
  // Called directly, so neither the queue nor the old entry's count of 1 holds the freeing back.
  ResAssetPool::_FreeImmediate(old);
  EXPECT_TRUE(Logged(base::LogLevel::Warning, "ResAssetPool Remove Key Error:k"));
  EXPECT_EQ(ResAssetPool::GetFromUse("k"), newer);
  EXPECT_EQ(ResAssetPool::_cacheData.size(), 1u) << "the old entry is still recycled";
}

TEST_F(ResAssetPoolTest, NothingIsFreedBetweenDisposeAndInit) {
  ResAssetPool::Dispose();
  auto entry = LoadedEntry("k");
  // The entry is queued although nothing frees it yet. It is still queued when Init runs, so one
  // frame later it goes without another Unuse.
  entry->Unuse(1);
  Step(2);
  EXPECT_TRUE(InUse("k"));
  ResAssetPool::Init();
  ResAssetPool::Init();
  Step();
  EXPECT_FALSE(InUse("k"));
}

}  // namespace
}  // namespace keel::test
