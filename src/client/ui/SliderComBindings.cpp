/*
 * Opens SliderCom to scripts. cur_value is bound as a property with set_cur_value as its setter,
 * so assigning it also refreshes text, fill and callback; the raw _cur_value is not bound. The
 * other run fields are plain fields, and writing them starts no run.
 */
#include "client/ui/BaseCom.h"
#include "client/ui/SliderCom.h"
#include "script/Class.h"

void RegisterSliderComBindings(script::Binder& binder) {
  script::Class<SliderCom>(binder, "SliderCom")
      .Base<BaseCom>()
      .Field("image", &SliderCom::image)
      .Field("text", &SliderCom::text)
      .Field("format", &SliderCom::format)
      .Field("fcallback", &SliderCom::fcallback)
      .Field("process_time", &SliderCom::process_time)
      .Field("bdelay", &SliderCom::bdelay)
      .Field("change_value", &SliderCom::change_value)
      .Field("value_begin", &SliderCom::value_begin)
      .Field("time_begin", &SliderCom::time_begin)
      .Property("cur_value", &SliderCom::cur_value, &SliderCom::set_cur_value)
      .Method("RunTo", &SliderCom::RunTo)
      .Method("FromTo", &SliderCom::FromTo)
      .Method("SetValue", &SliderCom::SetValue);
}
