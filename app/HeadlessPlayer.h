// The player of a headless run, at the start-up alert: it presses the confirm button of each alert once
// (the download consent starts the download, a retry retries once). An alert whose message it has
// answered before comes back or stays up: the boot cannot go on without another player, and that message
// is the reason.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "Console.h"

namespace app {

class HeadlessPlayer {
 public:
  explicit HeadlessPlayer(Console& console) : console_(console) {}
  // After each frame. The message of an alert it cannot answer, else nothing.
  std::optional<std::string> Answer();

 private:
  Console& console_;
  std::set<std::string> answered_;
};

}  // namespace app
