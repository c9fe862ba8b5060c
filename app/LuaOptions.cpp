/*
 * Turns the words after the command into LuaOptions in one pass, then checks what depends on
 * several words. Options may stand before or after PACK, and a repeated option keeps its last
 * value. The first error ends the parse with problem set.
 */
#include "LuaOptions.h"

#include <cmath>

#include "Commands.h"
#include "CountOption.h"

namespace app {
namespace {

// Each word listed here needs its own branch in ParseLuaOptions; one without it would fall into
// the last branch and be read as --timeout.
bool TakesValue(const std::string& word) {
  return word == "--frames" || word == "--data" || word == "--key" || word == "--timeout" ||
         word == "--screenshot" || word == "--at-frame";
}

}  // namespace

std::optional<LuaOptions> ParseLuaOptions(std::span<const std::string> args, std::string& problem) {
  LuaOptions options;
  bool havePack = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // Returns before the final checks, so help needs no PACK.
    if (word == "--help" || word == "-h") {
      options.help = true;
      return options;
    }
    if (TakesValue(word)) {
      if (i + 1 == args.size()) {
        problem = word + " takes a value";
        return std::nullopt;
      }
      // Takes the next word as the value whatever it looks like, and steps i past it.
      const std::string& value = args[++i];
      if (word == "--data") {
        options.data = value;
      } else if (word == "--key") {
        options.key = value;
      } else if (word == "--screenshot") {
        options.screenshot = value;
      } else if (word == "--at-frame") {
        // Starts at 1 because 0 in atFrame stands for the last frame; --frames accepts 0, which
        // runs none. FrameCount has already filled problem when it fails.
        const std::optional<int> frame = FrameCount(word, value, 1, problem);
        if (!frame) return std::nullopt;
        options.atFrame = *frame;
      } else if (word == "--frames") {
        const std::optional<int> frames = FrameCount(word, value, 0, problem);
        if (!frames) return std::nullopt;
        options.frames = *frames;
      } else {
        const std::optional<double> seconds = ParseNumber<double>(value);
        // from_chars also reads "inf" and "nan", hence the finite test. Zero is refused because
        // timeoutSeconds uses it for no limit.
        if (!seconds || !std::isfinite(*seconds) || *seconds <= 0) {
          problem = "--timeout takes a number of seconds above 0, not " + value;
          return std::nullopt;
        }
        options.timeoutSeconds = *seconds;
      }
    } else if (word.starts_with("--") || havePack) {
      problem = "unexpected " + word;
      return std::nullopt;
    } else {
      options.pack = word;
      havePack = true;
    }
  }
  if (!havePack) {
    problem = "no PACK given";
    return std::nullopt;
  }
  // Checked after the loop, so --at-frame may come before --screenshot.
  if (options.atFrame > 0 && options.screenshot.empty()) {
    problem = "--at-frame needs --screenshot";
    return std::nullopt;
  }
  return options;
}

// The usage line comes from kLuaUsage, but the option list and the 600 are written out here:
// change them together with TakesValue and the default of LuaOptions::frames.
std::string LuaHelpText() {
  return "usage: keel " + std::string(kLuaUsage) +
         "\n"
         "Runs a script pack: FixHost/FixHost, then main, then main.LuaStart(); then frames of 1/60 s until\n"
         "the scripts call engine.Application.Quit() or os.exit(code), or N frames (600) have run; then\n"
         "main.Dispose().\n"
         "  --frames N         the most frames to run\n"
         "  --data DIR         the data folder (the preference store); a temporary one by default\n"
         "  --key TEXT         the file key the pack's file layer was written with\n"
         "  --timeout SECONDS  end the run with exit code 1 once it has taken this long (wall clock)\n"
         "  --screenshot FILE  save the UI as a PNG after the last frame, or after frame N of --at-frame\n"
         "Exit code: 1 when the pack cannot be read or any error was logged, the code of os.exit, else 0.\n";
}

}  // namespace app
