// Checks scene and template files as the client will read them: they parse with the client's component
// types registered, and without a single logged problem (an unknown component type or member, a
// duplicate id, a node that is no object), which the engine would otherwise skip at run time.
#pragma once

#include <string>

#include "base/Bytes.h"
#include "base/Result.h"

namespace tools {

// `name` names the file in the refusal.
base::Result<bool> CheckSceneFile(const base::Bytes& file, const std::string& name);

// Every scene and template entry of a bundle file.
base::Result<bool> CheckBundleScenes(const base::Bytes& bundle, const std::string& name);

}  // namespace tools
