/*
 * Keeps a list of quality levels and an index into it. Replacing the list or choosing a level ends
 * in the same clamp, so the pipeline accessors need only test for an empty list before indexing.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "engine/World.h"

namespace engine {

QualitySettings::QualitySettings(World& /*world*/) {}

QualitySettings& QualitySettings::Current() {
  return World::Current().Service<QualitySettings>();
}

void QualitySettings::SetLevels(std::vector<Level> levels) {
  levels_ = std::move(levels);
  SetLevel(current_, false);
}

void QualitySettings::SetLevel(int index, bool /*applyExpensiveChanges*/) {
  // The cast before the subtraction makes an empty list give -1, raised to 0 because std::clamp
  // needs a low bound not above the high one. With 3 levels, index 7 becomes 2 and -1 becomes 0.
  const int last = std::max(0, static_cast<int>(levels_.size()) - 1);
  current_ = std::clamp(index, 0, last);
}

Ref<RenderPipelineAsset> QualitySettings::CurrentLevelPipeline() const {
  if (levels_.empty()) return nullptr;
  return levels_[static_cast<std::size_t>(current_)].pipeline;
}

bool QualitySettings::SetCurrentLevelPipeline(Ref<RenderPipelineAsset> asset) {
  if (levels_.empty()) {
    base::Log::Error("Quality", "SetCurrentLevelPipeline: there are no quality levels to hold the pipeline");
    return false;
  }
  levels_[static_cast<std::size_t>(current_)].pipeline = std::move(asset);
  return true;
}

}  // namespace engine
