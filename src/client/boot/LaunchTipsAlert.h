// The start-up alert of the first scene: a title, a message and one or two buttons whose press reports
// cancel (0) or confirm (1). The boot sequence, the first-run unpacking and the update screen use it before
// any script runs, so it has no hot-fix slots.
#pragma once

#include <string>

#include "client/core/Delegates.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class FieldList;
}

class LaunchTipsAlert : public engine::Component {
  KEEL_COMPONENT(LaunchTipsAlert, engine::Component)

 public:
  enum class CallbackType { Cancle = 0, Confirm = 1 };

  static void DescribeFields(engine::FieldList& fields);

  // The alert woken last; null once it is destroyed.
  static LaunchTipsAlert* Instance();

  // Two buttons (the "double" status of the node's ExcludeActiveGO); with isAutoClose a press hides it.
  void Show(DelegateInt cb, bool isAutoClose);
  // One button (the "single" status).
  void ShowSingle(DelegateInt cb, bool isAutoClose);
  // Hides the dialog only when it closes on a press.
  void Hide();
  void HideImmediate();

  // The start-up texts around a message: title "t2", cancel caption "t3", confirm caption "t4".
  void SetStartupTexts(const std::string& message);

  void SetTipText(const std::string& txt);
  void SetTitleText(const std::string& txt);
  void SetCancelBtnTitleText(const std::string& txt);
  void SetConfirmBtnTitleText(const std::string& txt);

  engine::Ref<engine::Node> root;
  engine::Ref<engine::Button> cancelBtn;
  engine::Ref<engine::Button> confirmBtn;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> tipsText;
  engine::Ref<engine::Text> cancelBtnTitle;
  engine::Ref<engine::Text> confirmBtnTitle;

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  void Open(DelegateInt cb, bool isAutoClose, const std::string& status);
  void Press(CallbackType result);

  DelegateInt _callback;
  bool _isAutoClose = true;

  inline static engine::Ref<LaunchTipsAlert> _instance;
};
