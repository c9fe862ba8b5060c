#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "script/Class.h"
#include "script/EngineBindings.h"
#include "script/EngineValues.h"

namespace script {

void RegisterRichTextLabelBindings(Binder& binder) {
  using engine::RichTextLabel;
  // linkIds are the ids of the text's links in the order they open; FindIntersectingLink gives an index
  // into them from 0, or -1.
  Class<RichTextLabel>(binder, "engine.UI.RichTextLabel")
      .Base<engine::Text>()
      .Property("linkIds",
                [](const RichTextLabel& t) {
                  std::vector<std::string> ids;
                  for (const auto& link : t.Links()) ids.push_back(link.id);
                  return ids;
                })
      .Method("FindIntersectingLink", &RichTextLabel::FindIntersectingLink);
}

}  // namespace script
