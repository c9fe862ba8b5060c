#include "engine/ui/Text.h"

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Text, "engine.UI.Text");

bool Text::SetFontSize(int size) {
  if (size < 0) {
    Log::Error("Text of node '" + GetNode().Name() + "': the font size " + std::to_string(size) +
               " is negative");
    return false;
  }
  fontSize_ = size;
  return true;
}

}  // namespace engine
