// Step progress: step cur_index of total, plus the share of the current step that GetProgress reports
// (0 here; a subclass or a script hot-fix supplies it), as a fill and a culture percentage.
#pragma once

#include "client/ui/BaseCom.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class ProcessCom : public BaseCom {
  KEEL_COMPONENT(ProcessCom, BaseCom)

 public:
  ProcessCom();
  static void DescribeFields(engine::FieldList& fields);

  virtual float GetProgress();

  int cur_index() const;
  // process = v / total.
  void set_cur_index(int v);
  int total() const;
  // 0 or less is taken as 10; single_progress = 1 / total.
  void set_total(int v);
  void UpdateValue(float value);

  engine::Ref<engine::Text> progress_text;
  engine::Ref<engine::Image> slider;
  float process = 0;
  float single_progress = 0;
  int _cur_index = 100;
  int _total = 100;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ProcessCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetProgress, float(ProcessCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_cur_index, int(const ProcessCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_set_cur_index, void(ProcessCom*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_get_total, int(const ProcessCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_set_total, void(ProcessCom*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_UpdateValue, void(ProcessCom*, float));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(ProcessCom*));

 protected:
  void OnUpdate() override;
};

void RegisterProcessComBindings(script::Binder& binder);
