// The progress and speed of a running update, sampled once per frame from its download groups, shared by
// the foreground checker and the background updater. Speed samples lie more than kSamplePeriod seconds of
// game time apart; the speed is the kilobytes per second between the last two samples, and the shown
// progress eases from the last sample towards the current value.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "client/update/FileDownloadGroup.h"

class UpdateProgress {
 public:
  static constexpr float kSamplePeriod = 0.3f;

  // Takes this frame's sum of the groups' kilobytes; false (nothing to report) without groups or bytes.
  bool OnUpdateProgress(const std::vector<std::shared_ptr<FileDownloadGroup>>& groups,
                        std::uint64_t totalDownloadSize, float gameTime, float deltaTime);
  // Every file is in place: speed 0, progress 1.
  void Complete();
  void Reset() { *this = UpdateProgress(); }

  float GetDownloadProgress() const;
  // Kilobytes per second of game time; 0 until two samples were taken.
  float GetDownloadSpeedKB() const { return speed; }
  float TotalProgress() const { return totalProgress; }

 private:
  float downloadLastSecond = 0;
  float last_time = 0;
  float totalProgress = 0;
  float lastTotalProgress = 0;
  float time_per = 0;
  float speed = 0;
  bool sampled_ = false;
  float sampleTime_ = 0;
};
