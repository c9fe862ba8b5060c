// What both first-run screens (the file-name form and the zip form) do around their unpacking: the retry
// alert, and the way on to the next scene once the files are in place.
#pragma once

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace update::detail {

class FirstRunSteps {
 public:
  // The local version list is read again (it now names the unpacked files), then `next` runs whatever
  // the result.
  static void AfterUnpacking(std::function<void()> next);
  // Build index 2 (the review start) in review mode on the review resource set, else the scene "update".
  static void LoadNextScene(engine::World& world);
  // The start-up alert with two buttons: confirm runs `retry`, cancel quits the application.
  static void ShowRetryAlert(const std::string& message, std::function<void()> retry);
};

}  // namespace update::detail
