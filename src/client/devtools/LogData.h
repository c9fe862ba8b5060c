// One message the log console keeps: the log line and the stack it was written from, and the style its
// line is shown in, made when it is first shown. A record, shared as std::shared_ptr. No hot-fix slots.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/gui/GuiStyle.h"

namespace engine {
class Gui;
}
namespace script {
class Binder;
}

class LogData {
 public:
  // The style of `output`: white text at this size.
  static constexpr int kOutputFontSize = 22;

  static std::shared_ptr<LogData> Init(std::string output, std::string stack);

  // A label with `output` in its own style and, when `showstack`, a label with `stack` in the default one.
  void Show(engine::Gui& gui, bool showstack);

  std::string output;
  std::string stack;
  std::optional<engine::GuiStyle> fontStyle;
};

void RegisterLogDataBindings(script::Binder& binder);
