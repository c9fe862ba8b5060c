/*
 * Exposes ProgressBar to scripts on top of what BaseCom binds: the settings, the state of a run
 * and the two calls that drive it.
 */
#include "client/ui/BaseCom.h"
#include "client/ui/ProgressBar.h"
#include "script/Class.h"

void RegisterProgressBarBindings(script::Binder& binder) {
  using P = ProgressBar;
  // The strings are the names that scripts use, so a C++ member can be renamed freely only while
  // its string stays.
  script::Class<P>(binder, "ProgressBar")
      .Base<BaseCom>()
      .Field("expected_time", &P::expected_time)
      .Field("ratio", &P::ratio)
      .Field("str_format", &P::str_format)
      .Field("com_image", &P::com_image)
      .Field("com_text", &P::com_text)
      .Field("_begin_value", &P::_begin_value)
      .Field("_delta_value", &P::_delta_value)
      .Field("_cur_value", &P::_cur_value)
      .Field("_end_value", &P::_end_value)
      .Field("str_callback", &P::str_callback)
      .Field("_process_time", &P::_process_time)
      .Field("test_cur_value", &P::test_cur_value)
      .Field("test_end_value", &P::test_end_value)
      .Method("SetProgress", &P::SetProgress)
      .Method("UpdateValue", &P::UpdateValue);
}
