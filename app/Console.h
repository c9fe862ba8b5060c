// The host's one output stream. Log lines and reports go out in the order they happen; on a terminal one
// live line (a progress line) is rewritten in place, and the next plain line first ends it.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace app {

class Console {
 public:
  // `live` false: every live line is written as a plain line.
  Console(std::FILE* out, bool live);
  // Whether `out` is a terminal, where live lines can be rewritten.
  static bool IsTerminal(std::FILE* out);

  bool Live() const { return live_; }
  // Any thread.
  void Line(std::string_view text);
  void LiveLine(std::string_view text);
  // Ends a live line shown, so that it stays as it was last written.
  void EndLive();

 private:
  void EndLiveLocked();

  std::mutex mutex_;
  std::FILE* out_;
  bool live_;
  std::size_t liveWidth_ = 0;  // 0: no live line shown
};

}  // namespace app
