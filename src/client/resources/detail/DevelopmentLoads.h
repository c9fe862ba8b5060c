// The development paths of the loaders, taken only while bundles are off: the settings' load delay and
// the development loader, which reads nothing in this client.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/assets/AssetKind.h"

namespace resources_detail {

// A random time between the development settings' shortest and longest load delay, in seconds.
double DevelopmentLoadDelay();
engine::Ref<engine::Object> LoadInDevelopment(const std::string& path, engine::AssetKind kind);
std::shared_ptr<engine::SceneLoadOperation> LoadSceneInDevelopment(const std::string& path,
                                                                   engine::SceneLoadMode mode);

}  // namespace resources_detail
