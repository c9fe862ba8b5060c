// The generic loader behind every typed loader of LoadUtil: finds or creates the asset's cache entry,
// counts it for the issuer, and completes at once from the cache, by a synchronous attempt, or by a load
// routine on HostRunner that opens the bundle through the bundle manager. Several requests of one key
// share one load. T is one of the engine's asset types (engine::Sprite, engine::NodeTemplate, ...).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/resources/ResAssetRequest.h"
#include "engine/Routine.h"

class LoadUtilT {
 public:
  template <class T>
  static std::shared_ptr<ResAssetRequest> LoadTAsync(const std::string& path,
                                                     const std::optional<std::string>& name,
                                                     const std::string& tagName,
                                                     DelegateResAssetRequest callback,
                                                     DelegateResAssetRequest willRequestFunc, bool isAsync);
  // False when the asset could not be loaded synchronously (a routine is loading it, a dependency is
  // still opening or owed, or anything is missing); the routine then takes over.
  template <class T>
  static bool TryLoadSync(const std::shared_ptr<ResAssetRequest>& request);
  template <class T>
  static engine::Routine IE_Load(std::shared_ptr<ResAssetRequest> request);
};
