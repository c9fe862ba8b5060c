#include "client/update/UpdateProgress.h"

#include <algorithm>

bool UpdateProgress::OnUpdateProgress(const std::vector<std::shared_ptr<FileDownloadGroup>>& groups,
                                      std::uint64_t totalDownloadSize, float gameTime, float deltaTime) {
  if (totalDownloadSize == 0) return false;
  float sum = 0;
  for (const std::shared_ptr<FileDownloadGroup>& group : groups)
    sum += static_cast<float>(group->GetHasDownloadSize());
  totalProgress = sum / static_cast<float>(totalDownloadSize);
  if (gameTime > last_time) {
    // Kilobytes per second of game time since the previous sample. The first sample only sets the base:
    // what resumed files already held was not downloaded at any speed.
    if (sampled_) speed = std::max(sum - downloadLastSecond, 0.0f) / (gameTime - sampleTime_);
    sampled_ = true;
    sampleTime_ = gameTime;
    downloadLastSecond = sum;
    last_time = gameTime + kSamplePeriod;
    lastTotalProgress = totalProgress;
    time_per = 0;
  }
  time_per += deltaTime;
  return true;
}

void UpdateProgress::Complete() {
  speed = 0;
  totalProgress = 1;
  lastTotalProgress = 1;
}

float UpdateProgress::GetDownloadProgress() const {
  return lastTotalProgress + (totalProgress - lastTotalProgress) * std::clamp(time_per, 0.0f, 1.0f);
}
