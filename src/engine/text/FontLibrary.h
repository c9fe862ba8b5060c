// The fonts every installation has: the default font, which covers CJK and Latin, and a Latin font that
// takes the characters it lacks from the default. Both are read once per process from the Debian paths.
#pragma once

#include <memory>

#include "engine/text/Font.h"

namespace engine {

class FontLibrary {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  static constexpr const char* kLatinPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // Null (logged once) when the font file is missing: texts then show nothing.
  static std::shared_ptr<Font> Default();
  static std::shared_ptr<Font> Latin();
};

}  // namespace engine
