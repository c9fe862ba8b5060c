/*
 * Registers RunLampText with the script binder on top of engine::Component, so that scripts can
 * set its text, speed and end callback and drive it through PlayText and Stop.
 */
#include "client/ui/RunLampText.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterRunLampTextBindings(script::Binder& binder) {
  script::Class<RunLampText>(binder, "RunLampText")
      .Base<engine::Component>()
      .Field("text", &RunLampText::text)
      .Field("str", &RunLampText::str)
      .Field("s", &RunLampText::s)
      .Field("speed", &RunLampText::speed)
      .Field("playEndCallback", &RunLampText::playEndCallback)
      .Method("PlayText", &RunLampText::PlayText)
      .Method("Stop", &RunLampText::Stop);
}
