/*
 * Opens ProcessCom to scripts; cur_index and total are properties, so a write runs the setter and
 * updates process or single_progress, while a write to those two fields is plain.
 */
#include "client/ui/BaseCom.h"
#include "client/ui/ProcessCom.h"
#include "script/Class.h"

void RegisterProcessComBindings(script::Binder& binder) {
  using P = ProcessCom;
  script::Class<P>(binder, "ProcessCom")
      .Base<BaseCom>()
      .Field("progress_text", &P::progress_text)
      .Field("slider", &P::slider)
      .Field("process", &P::process)
      .Field("single_progress", &P::single_progress)
      .Property("cur_index", &P::cur_index, &P::set_cur_index)
      .Property("total", &P::total, &P::set_total)
      .Method("GetProgress", &P::GetProgress)
      .Method("UpdateValue", &P::UpdateValue);
}
