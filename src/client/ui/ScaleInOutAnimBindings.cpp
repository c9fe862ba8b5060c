/*
 * Registers ScaleInOutAnim for scripts on top of InOutAnim, with the names of its axes and the
 * settings that Play reads when an animation starts; a write during an animation counts from the
 * next one.
 */
#include "client/ui/InOutAnim.h"
#include "client/ui/ScaleInOutAnim.h"
#include "script/Class.h"

void RegisterScaleInOutAnimBindings(script::Binder& binder) {
  using Axis = ScaleInOutAnim::ScaleAxis;
  // axisType crosses as an int, 2 becoming AxisY. The setter checks no range; AlongAxes treats a
  // number outside 0 to 3 as Uniform.
  script::Class<ScaleInOutAnim>(binder, "ScaleInOutAnim")
      .Base<InOutAnim>()
      .Enum<Axis>("ScaleAxis", {{"Uniform", Axis::Uniform},
                                {"AxisX", Axis::AxisX},
                                {"AxisY", Axis::AxisY},
                                {"AxisZ", Axis::AxisZ}})
      .Property(
          "axisType", [](const ScaleInOutAnim& a) { return static_cast<int>(a.axisType); },
          [](ScaleInOutAnim& a, int axis) { a.axisType = static_cast<Axis>(axis); })
      .Field("scaleInit", &ScaleInOutAnim::scaleInit)
      .Field("scaleEnd", &ScaleInOutAnim::scaleEnd)
      .Field("enableBounce", &ScaleInOutAnim::enableBounce)
      .Field("bounceScale", &ScaleInOutAnim::bounceScale)
      .Field("bounceDuration", &ScaleInOutAnim::bounceDuration)
      .Field("enterDelay", &ScaleInOutAnim::enterDelay);
}
