/*
 * Spells out text using only ASCII letters, digits and underscores, so "-1.5" becomes
 * "minus1_dot_5". Different texts can give the same name: "a b" and "a_b".
 */
#include "CaseNames.h"

namespace keel::test {

std::string AsTestName(const std::string& text) {
  std::string name;
  for (const char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      name += c;
    } else if (c == '-') {
      name += "minus";
    } else if (c == '.') {
      name += "_dot_";
    } else if (c == '/') {
      name += "_slash_";
    } else {
      name += '_';
    }
  }
  return name;
}

}  // namespace keel::test
