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
    speed = std::max(sum - downloadLastSecond, 0.0f);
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
