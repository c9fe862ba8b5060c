/*
 * Lets scripts create a ProgressBarPart and drive it. A script that writes max_value or cur_value
 * directly leaves the fill unchanged until UpdateValue runs.
 */
#include "client/ui/ProgressBarPart.h"
#include "script/Class.h"

void RegisterProgressBarPartBindings(script::Binder& binder) {
  script::Class<ProgressBarPart>(binder, "ProgressBarPart")
      .Constructor<>()
      .Field("valid", &ProgressBarPart::valid)
      .Field("image", &ProgressBarPart::image)
      .Field("max_value", &ProgressBarPart::max_value)
      .Field("cur_value", &ProgressBarPart::cur_value)
      .Method("Init", &ProgressBarPart::Init)
      .Method("UpdateValue", &ProgressBarPart::UpdateValue);
}
