// The client's own start-up and update texts (keys "t1" to "t22"), which must show before any script or
// resource is loaded: simplified Chinese, English and Russian, with English for every other language.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace script {
class Binder;
}

class LanguageText {
 public:
  static const std::map<std::string, std::string, std::less<>> Language_cn;
  static const std::map<std::string, std::string, std::less<>> Language_en;
  static const std::map<std::string, std::string, std::less<>> Language_Russian;

  // The text in the table of LanguageUtil::GetCurLanguageStr(); empty for an unknown key.
  static std::string Get(std::string_view key);
};

void RegisterLanguageTextBindings(script::Binder& binder);
