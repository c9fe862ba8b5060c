/*
 * Writes whole lines to one stream under a mutex, flushing each at once. liveWidth_ links the two
 * kinds of line: it is nonzero while a live line awaits its newline, which Line or EndLive then
 * supplies.
 */
#include "Console.h"

#include <unistd.h>

namespace app {

Console::Console(std::FILE* out, bool live) : out_(out), live_(live) {}

bool Console::IsTerminal(std::FILE* out) {
  return isatty(fileno(out)) == 1;
}

void Console::Line(std::string_view text) {
  const std::lock_guard lock(mutex_);
  EndLiveLocked();
  std::fprintf(out_, "%.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(out_);
}

void Console::LiveLine(std::string_view text) {
  const std::lock_guard lock(mutex_);
  if (!live_) {
    std::fprintf(out_, "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(out_);
    return;
  }
  // Spaces over what a longer line before left on the screen.
  std::string line = "\r";
  line += text;
  // After 20 characters, a text of 15 gets 5 spaces.
  if (text.size() < liveWidth_) line.append(liveWidth_ - text.size(), ' ');
  std::fputs(line.c_str(), out_);
  std::fflush(out_);
  // An empty live line counts as width 1, since 0 means none is shown.
  liveWidth_ = text.size() > 0 ? text.size() : 1;
}

void Console::EndLive() {
  const std::lock_guard lock(mutex_);
  EndLiveLocked();
}

// The caller holds mutex_; locking it again here would deadlock.
void Console::EndLiveLocked() {
  if (liveWidth_ == 0) return;
  std::fputc('\n', out_);
  liveWidth_ = 0;
}

}  // namespace app
