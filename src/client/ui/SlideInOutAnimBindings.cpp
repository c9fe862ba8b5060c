/*
 * Opens SlideInOutAnim and its AnimType names to scripts. The type property crosses as an int in
 * both directions, with Right as 0 and Bottom as 3, and IsHorizontal is bound without a setter.
 */
#include "client/ui/InOutAnim.h"
#include "client/ui/SlideInOutAnim.h"
#include "script/Class.h"

void RegisterSlideInOutAnimBindings(script::Binder& binder) {
  using Type = SlideInOutAnim::AnimType;
  script::Class<SlideInOutAnim>(binder, "SlideInOutAnim")
      .Base<InOutAnim>()
      .Enum<Type>(
          "AnimType",
          {{"Right", Type::Right}, {"Left", Type::Left}, {"Top", Type::Top}, {"Bottom", Type::Bottom}})
      .Property(
          "type", [](const SlideInOutAnim& a) { return static_cast<int>(a.type); },
          [](SlideInOutAnim& a, int type) { a.type = static_cast<Type>(type); })
      .Property("IsHorizontal", &SlideInOutAnim::IsHorizontal);
}
