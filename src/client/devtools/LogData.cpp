/*
 * Builds the records the log console keeps and draws each as one or two GUI labels.
 */
#include "client/devtools/LogData.h"

#include <utility>

#include "engine/gui/Gui.h"

std::shared_ptr<LogData> LogData::Init(std::string output, std::string stack) {
  auto data = std::make_shared<LogData>();
  data->output = std::move(output);
  data->stack = std::move(stack);
  return data;
}

void LogData::Show(engine::Gui& gui, bool showstack) {
  // Built on first drawing and then reused, so records never shown carry no style.
  if (!fontStyle) fontStyle = engine::GuiStyle{engine::Color::White(), kOutputFontSize};
  gui.Label(output, *fontStyle);
  if (showstack) gui.Label(stack);
}
