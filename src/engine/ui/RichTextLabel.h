// A UI text whose markup may also hold links, <link="id">...</link>, and that tells which link lies under
// a screen point: the rich-text component that screens with clickable words use.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace engine {

class Camera;

class RichTextLabel : public Text {
  KEEL_COMPONENT(RichTextLabel, Text)

 public:
  struct LinkInfo {
    std::string id;
    // The UTF-16 units of the text from the link's first shown character to its last; markup inside
    // (a <b> around a word) counts among them.
    int firstCharacterIndex = 0;
    int characterCount = 0;
  };

  RichTextLabel();

  // The links of the current text, in the order they open; none without rich text.
  std::vector<LinkInfo> Links() const;
  // The index into Links() of the link whose drawn characters hold the screen point as the camera sees
  // it (null: an overlay canvas), or -1.
  int FindIntersectingLink(Vector2 screenPoint, const Camera* camera);
};

}  // namespace engine
