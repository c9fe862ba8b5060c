// The world's graphics and quality settings: the default render pipeline asset, and the quality levels a
// game ships, each with the pipeline asset it draws with (null: the default draws). One level is current;
// changing it clamps to the list. Made on first use through World::Service<QualitySettings>().
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/assets/RenderPipelineAsset.h"

namespace engine {

class World;

class QualitySettings {
 public:
  struct Level {
    std::string name;
    Ref<RenderPipelineAsset> pipeline;
  };

  explicit QualitySettings(World& world);
  static QualitySettings& Current();

  const Ref<RenderPipelineAsset>& DefaultPipeline() const { return defaultPipeline_; }
  void SetDefaultPipeline(Ref<RenderPipelineAsset> asset) { defaultPipeline_ = std::move(asset); }

  // Replaces the levels; the current level is clamped to the new list.
  void SetLevels(std::vector<Level> levels);
  const std::vector<Level>& Levels() const { return levels_; }

  // The current level's index; 0 while there are no levels.
  int CurrentLevel() const { return current_; }
  // Clamps `index` to the levels. The headless renderer has no expensive changes (such as anti-aliasing
  // buffers) to defer, so `applyExpensiveChanges` only says the caller allows them.
  void SetLevel(int index, bool applyExpensiveChanges);
  void IncreaseLevel(bool applyExpensiveChanges) { SetLevel(current_ + 1, applyExpensiveChanges); }
  void DecreaseLevel(bool applyExpensiveChanges) { SetLevel(current_ - 1, applyExpensiveChanges); }

  // The current level's pipeline asset; null while there are no levels.
  Ref<RenderPipelineAsset> CurrentLevelPipeline() const;
  // False (logged) while there are no levels to hold it.
  bool SetCurrentLevelPipeline(Ref<RenderPipelineAsset> asset);

 private:
  Ref<RenderPipelineAsset> defaultPipeline_;
  std::vector<Level> levels_;
  int current_ = 0;
};

}  // namespace engine
