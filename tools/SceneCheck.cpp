/*
 * Checks scene data by parsing it with the engine's own reader and watching the captured client
 * log for new errors. CheckBundleScenes cuts the scene and template payloads out of a bundle and
 * passes each to CheckSceneFile, stopping at the first refusal.
 */
#include "SceneCheck.h"

#include "ToolSupport.h"
#include "client/ClientRegistration.h"
#include "engine/EngineTypes.h"
#include "engine/SceneFile.h"
#include "engine/bundles/BundleFormat.h"

namespace tools {

base::Result<bool> CheckSceneFile(const base::Bytes& file, const std::string& name) {
  // The static initializer registers the types once per process, before the first parse, however
  // many scenes are checked.
  static const bool registered = (engine::RegisterEngineTypes(), RegisterClientTypes(), true);
  (void)registered;
  // The error count is cumulative, so only a change matters: 2 before and 3 after refuses this
  // file, 2 and 2 does not.
  const std::size_t errorsBefore = LoggedClientErrors();
  const auto content = engine::SceneFile::Parse(base::ToString(file), name);
  if (!content || LoggedClientErrors() != errorsBefore)
    return base::Result<bool>::Fail(name + ": the client would not read this scene file whole");
  return true;
}

base::Result<bool> CheckBundleScenes(const base::Bytes& bundle, const std::string& name) {
  auto table = engine::ReadBundleTable(bundle);
  if (!table) return base::Result<bool>::Fail(name + ": " + table.Error());
  for (const engine::BundleEntry& entry : table->entries) {
    if (entry.kind != engine::AssetKind::Scene && entry.kind != engine::AssetKind::Template) continue;
    const auto begin = bundle.begin() + static_cast<std::ptrdiff_t>(entry.offset);
    const base::Bytes payload(begin, begin + static_cast<std::ptrdiff_t>(entry.length));
    auto checked = CheckSceneFile(payload, name + ": " + entry.name);
    if (!checked) return checked;
  }
  return true;
}

}  // namespace tools
