// The folder names below a resource root that the scripts build resource paths from. No hot-fix hooks.
#pragma once

#include <string>

class PathUtil {
 public:
  inline static std::string Res = "res/";
  inline static std::string UI = "template/ui/";
  inline static std::string Atlas = "image/atlas/";
  inline static std::string Othres = "others/";
  inline static std::string Audio = "audio/";
  inline static std::string Text = "text/";
};
