#include "engine/ui/Text.h"

#include "base/Log.h"
#include "engine/Fields.h"
#include "engine/Node.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Text, "engine.UI.Text");

void Text::DescribeFields(FieldList& fields) {
  fields.Add("text", &Text::text_)
      .Add("fontSize", &Text::fontSize_)
      .Add("alignment", &Text::alignment_)
      .Add("richText", &Text::richText_);
}

void Text::OnWake() {
  Super::OnWake();
  if (!SetFontSize(fontSize_)) fontSize_ = kDefaultFontSize;
}

bool Text::SetFontSize(int size) {
  if (size < 0) {
    base::Log::Error(
        "Text", "node '" + GetNode().Name() + "': the font size " + std::to_string(size) + " is negative");
    return false;
  }
  fontSize_ = size;
  return true;
}

}  // namespace engine
