/*
 * Makes the callback, timing and language helpers available to scripts, which can construct them
 * as well as read and write their fields. The action fields are bound like the plain values, so a
 * script can install its own handlers and then raise them through Callback.
 */
#include "client/ui/ComBase.h"
#include "script/Class.h"

void RegisterComBaseBindings(script::Binder& binder) {
  script::Class<ComBase>(binder, "ComBase")
      .Constructor<>()
      .Field("id", &ComBase::id)
      .Field("valid", &ComBase::valid)
      .Field("null_action", &ComBase::null_action)
      .Field("id_action", &ComBase::id_action)
      .Method("Callback", &ComBase::Callback);
  // The script name "auto" differs from the member auto_ because auto is a C++ keyword.
  script::Class<TimeComBase>(binder, "TimeComBase")
      .Base<ComBase>()
      .Constructor<>()
      .Field("auto", &TimeComBase::auto_)
      .Field("cur_time", &TimeComBase::cur_time)
      .Field("start_time", &TimeComBase::start_time)
      .Field("end_time", &TimeComBase::end_time)
      .Field("duration_time", &TimeComBase::duration_time)
      .Field("delta_time", &TimeComBase::delta_time)
      .Field("round", &TimeComBase::round)
      .Field("duration_action", &TimeComBase::duration_action)
      .Method("Callback", &TimeComBase::Callback)
      .Method("OnEnable", &TimeComBase::OnEnable);
  // Registered without a base: it shares no fields or callbacks with the ComBase family.
  script::Class<LanguageComBase>(binder, "LanguageComBase")
      .Constructor<>()
      .Field("text", &LanguageComBase::text)
      .Field("key", &LanguageComBase::key)
      .Field("format", &LanguageComBase::format)
      .Method("Awake", &LanguageComBase::Awake)
      .Method("UpdateContent", &LanguageComBase::UpdateContent);
}
