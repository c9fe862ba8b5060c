// Small text and node helpers of the scripts: fitting a title into two lines, the drawn width of a text, a
// one-second countdown and a few one-line setters.
#pragma once

#include <string>

#include "engine/Routine.h"
#include "script/HotfixSlot.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine
namespace script {
class Binder;
}

class GameFun {
 public:
  // Sets `s` on the text of `textTrans`, wrapped into at most two lines of the rect's width; a second line
  // that overflows ends in "..." after dropping up to four UTF-16 units of that line.
  static void SetTitleText(const std::string& s, engine::Transform* textTrans);
  // The sum of the advances of the characters of `s` in the font and size of the text on `textTrans`.
  static float GetWidth(const std::string& s, engine::Transform* textTrans);
  // Counts `time` down by one per second of game time, showing each value; started by the caller.
  static engine::Routine UpdateTime(engine::Text* text1, int time);
  static void SetScaleOne(engine::Transform* t);
  static float GetScreenHeight();
  // Sets the fill amount of the node's image, despite its name.
  static void GetFillAmount(engine::Transform* transform, float f);
  // Does nothing; kept because scripts call it.
  static void GetTransform(engine::Transform* parent, int index);

  KEEL_HOTFIX_SLOT(Hotfix0_SetTitleText, void(const std::string&, engine::Transform*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetWidth, float(const std::string&, engine::Transform*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetScaleOne, void(engine::Transform*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetScreenHeight, float());
  KEEL_HOTFIX_SLOT(Hotfix0_GetFillAmount, void(engine::Transform*, float));
  KEEL_HOTFIX_SLOT(Hotfix0_GetTransform, void(engine::Transform*, int));
};

void RegisterGameFunBindings(script::Binder& binder);
