/*
 * Loads the two shared fonts on first request and hands out the same objects afterwards; a failed
 * load stays null.
 */
#include "engine/text/FontLibrary.h"

namespace engine {

std::shared_ptr<Font> FontLibrary::Default() {
  static const std::shared_ptr<Font> font = Font::FromFile(kDefaultPath);
  return font;
}

std::shared_ptr<Font> FontLibrary::Latin() {
  static const std::shared_ptr<Font> font = [] {
    std::shared_ptr<Font> latin = Font::FromFile(kLatinPath);
    if (latin) latin->SetFallback(Default());
    return latin;
  }();
  return font;
}

}  // namespace engine
