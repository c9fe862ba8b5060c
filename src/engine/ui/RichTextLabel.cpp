/*
 * Finds the links in the label's markup and tells which one lies under a screen point. Links
 * parses the text into character ranges, and FindIntersectingLink tests the point against the
 * generated quads of those characters. Both rely on a character's index being the same in the
 * parsed styles and in the generator's vertices.
 */
#include "engine/ui/RichTextLabel.h"

#include <algorithm>

#include "base/Utf.h"
#include "engine/text/RichText.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

KEEL_REGISTER_COMPONENT(RichTextLabel, "engine.UI.RichTextLabel");

RichTextLabel::RichTextLabel() {
  SetLinkTags(true);
}

std::vector<RichTextLabel::LinkInfo> RichTextLabel::Links() const {
  std::vector<LinkInfo> links;
  if (!RichText()) return links;
  std::vector<std::string> ids;
  const std::vector<CharStyle> styles = ParseRichText(base::Utf8ToUtf16(GetText()), &ids);
  // A style's link number indexes ids, so links keeps that order. An id without characters stays
  // at -1 and 0, and the search below then runs no steps for it.
  for (const std::string& id : ids) links.push_back({id, -1, 0});
  for (std::size_t i = 0; i < styles.size(); ++i) {
    const int link = styles[i].link;
    if (link < 0) continue;
    LinkInfo& info = links[static_cast<std::size_t>(link)];
    if (info.firstCharacterIndex < 0) info.firstCharacterIndex = static_cast<int>(i);
    // The range runs from the first to the latest character seen: indices 4 to 7 give first 4 and
    // count 4.
    info.characterCount = static_cast<int>(i) + 1 - info.firstCharacterIndex;
  }
  return links;
}

int RichTextLabel::FindIntersectingLink(Vector2 screenPoint, const Camera* camera) {
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, camera,
                                                                local))
    return -1;
  // Must come before the vertices are read, or they could belong to an earlier text or size.
  Mesh();  // lays the text out for the rect's current size
  const std::vector<UIVertex>& vertices = CachedTextGenerator().Vertices();
  const std::vector<LinkInfo> links = Links();
  for (std::size_t l = 0; l < links.size(); ++l) {
    const int end = links[l].firstCharacterIndex + links[l].characterCount;
    for (int c = std::max(links[l].firstCharacterIndex, 0); c < end; ++c) {
      // Four vertices make up a character's quad, so character 3 uses 12 to 15, with its top left
      // at 12 and bottom right at 14.
      const std::size_t v = static_cast<std::size_t>(c) * 4;
      // Characters past the end of the generated vertices have no quad to hit.
      if (v + 3 >= vertices.size()) break;
      const Vector3 topLeft = vertices[v].position;
      const Vector3 bottomRight = vertices[v + 2].position;
      if (topLeft.x == bottomRight.x || topLeft.y == bottomRight.y)
        continue;  // markup, spaces, cut-off lines
      if (local.x >= topLeft.x && local.x <= bottomRight.x && local.y <= topLeft.y &&
          local.y >= bottomRight.y)
        return static_cast<int>(l);
    }
  }
  return -1;
}

}  // namespace engine
