/*
 * Serves assets and scenes out of one bundle's bytes, which the bundle keeps in memory for as long
 * as it lives. The static functions hand the work to the current world's registry. LoadAsset finds
 * the table entry, decodes its slice of the bytes and lets the world's store adopt the result,
 * keeping a handle in loaded_ at the entry's own index. Scenes take another path: RegisterScenes
 * parses them and gives them to the scene manager by name, and UnregisterScenes takes the same
 * ones back.
 */
#include "engine/bundles/AssetBundle.h"

#include <filesystem>
#include <fstream>

#include "base/Log.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/assets/AssetStore.h"
#include "engine/bundles/AssetDecoder.h"
#include "engine/bundles/BundleRegistry.h"

namespace engine {
namespace {

// Bundles are read whole; anything larger than this is refused before it is read.
constexpr std::uintmax_t kMaxBundleFileBytes = std::uintmax_t{1} << 31;

// The size is asked for with an error code, so a missing file comes back as a failed result and
// not as an exception.
base::Result<base::Bytes> ReadWholeFile(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return base::Result<base::Bytes>::Fail(error.message());
  if (size > kMaxBundleFileBytes)
    return base::Result<base::Bytes>::Fail("the file is too large for a bundle");
  std::ifstream in(path, std::ios::binary);
  base::Bytes bytes(static_cast<std::size_t>(size));
  // If the file shrank after its size was taken, the read falls short and fails, so a partly
  // filled buffer is never returned.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    return base::Result<base::Bytes>::Fail("the file cannot be read");
  }
  return bytes;
}

}  // namespace

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) {
    base::Log::Error("AssetBundle", "cannot open {0}: {1}", path, bytes.Error());
    return nullptr;
  }
  return World::Current().Bundles().Open(std::move(bytes).Value(), path);
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(base::Bytes bytes, std::string_view source) {
  return World::Current().Bundles().Open(std::move(bytes), source);
}

std::shared_ptr<BundleOpenOperation> AssetBundle::LoadFromFileAsync(const std::string& path) {
  auto operation = std::make_shared<BundleOpenOperation>(path);
  // The file is read now; the operation, like every asynchronous one, is seen done in a later frame.
  operation->bundle_ = LoadFromFile(path);
  // Finishes after a failed load as well; the null bundle is how a waiting caller learns of it.
  operation->Finish();
  return operation;
}

std::vector<Ref<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
  return World::Current().Bundles().All();
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  World::Current().Bundles().CloseAll(unloadAllObjects);
}

// loaded_ takes its size from the member table_, because the parameter has been moved from by
// then. This depends on table_ being declared before loaded_.
AssetBundle::AssetBundle(World& world, std::shared_ptr<const base::Bytes> bytes, BundleTable table)
    : world_(world), bytes_(std::move(bytes)), table_(std::move(table)), loaded_(table_.entries.size()) {
  key_ = table_.fileName;
  // "res/ui/bag.res" becomes the key "res/ui/bag"; a name without the ending is its own key.
  if (key_.ends_with(".res")) key_.resize(key_.size() - 4);
  SetName(table_.fileName);
}

AssetBundle::~AssetBundle() = default;

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const BundleEntry& entry : table_.entries) {
    // Scenes are left out because LoadAsset cannot make one.
    if (entry.kind != AssetKind::Scene) names.push_back(entry.name);
  }
  return names;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
  std::vector<std::string> names;
  for (const BundleEntry& entry : table_.entries) {
    if (entry.kind == AssetKind::Scene) names.push_back(entry.name);
  }
  return names;
}

// Matches the name under any kind, scenes included, so true does not promise that LoadAsset finds
// it under a given kind.
bool AssetBundle::Contains(std::string_view name) const {
  for (const BundleEntry& entry : table_.entries) {
    if (entry.name == name) return true;
  }
  return false;
}

Ref<Asset> AssetBundle::LoadAsset(std::string_view name, AssetKind kind) {
  for (std::size_t i = 0; i < table_.entries.size(); ++i) {
    const BundleEntry& entry = table_.entries[i];
    // Name and kind must both match, so a texture and a sprite may share one name.
    if (entry.name != name || entry.kind != kind) continue;
    // A handle whose asset was destroyed tests as null, so such an entry is decoded anew and its
    // slot filled again.
    if (loaded_[i]) return loaded_[i];
    const base::ByteView payload = base::ByteView(*bytes_).subspan(static_cast<std::size_t>(entry.offset),
                                                                   static_cast<std::size_t>(entry.length));
    // The payload is a view into bytes_, so a decoder must copy what the asset keeps. Decoding a
    // sprite calls LoadAsset again for its texture; that fills another slot, and as loaded_ is not
    // resized the index i stays valid.
    auto decoded = DecodeAsset(*this, entry, payload);
    if (!decoded) {
      base::Log::Error("AssetBundle", "{0}: cannot load {1} '{2}': {3}", FileName(), AssetKindName(kind),
                       name, decoded.Error());
      return nullptr;
    }
    std::unique_ptr<Asset> asset = std::move(decoded).Value();
    // Decoding a texture or a text leaves it without a name, so the entry's name and the bundle's
    // key are set here, before the store takes ownership.
    asset->SetName(entry.name);
    asset->SetOrigin(key_);
    loaded_[i] = world_.Assets().Adopt(std::move(asset));
    return loaded_[i];
  }
  base::Log::Error("AssetBundle", "{0} holds no {1} named '{2}'", FileName(), AssetKindName(kind), name);
  return nullptr;
}

std::shared_ptr<AssetLoadOperation> AssetBundle::LoadAssetAsync(std::string_view name, AssetKind kind) {
  auto operation = std::make_shared<AssetLoadOperation>();
  // The decoding happens during this call, so a failure is logged now although the operation is
  // seen done later.
  operation->asset_ = LoadAsset(name, kind);
  operation->Finish();
  return operation;
}

std::size_t AssetBundle::LoadedAssetCount() const {
  std::size_t count = 0;
  for (const Ref<Asset>& asset : loaded_) count += asset ? 1 : 0;
  return count;
}

bool AssetBundle::HoldsLoaded(const Asset& asset) const {
  for (const Ref<Asset>& loaded : loaded_) {
    if (loaded.Get() == &asset) return true;
  }
  return false;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  world_.Bundles().Close(*this, unloadAllLoadedObjects);
}

void AssetBundle::RegisterScenes() {
  for (const BundleEntry& entry : table_.entries) {
    if (entry.kind != AssetKind::Scene) continue;
    const auto payload = base::ByteView(*bytes_).subspan(static_cast<std::size_t>(entry.offset),
                                                         static_cast<std::size_t>(entry.length));
    auto content = SceneFile::Parse(base::ToString(payload), FileName() + ":" + entry.name);
    // A scene that does not parse is passed over, and the remaining ones are still registered.
    if (!content) continue;
    // Registering comes before the move below, which leaves content empty.
    world_.SceneLoader().Register(entry.name, content);
    scenes_.emplace_back(entry.name, std::move(content));
  }
}

void AssetBundle::UnregisterScenes() {
  // The content pointer goes along with the name, to tell this bundle's scene from another
  // registered under the same name.
  for (const auto& [name, content] : scenes_) world_.SceneLoader().Unregister(name, content.get());
  // With the list emptied, a second call has nothing to unregister.
  scenes_.clear();
}

}  // namespace engine
