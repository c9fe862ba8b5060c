/*
 * Shows a dialog with one or two buttons and reports the pressed one to a callback. Show and
 * ShowSingle both go through Open, which stores the callback and the auto-close switch and picks
 * the layout; the buttons, wired in OnWake, go through Press. The texts are set separately and
 * Open does not touch them, so a caller sets them before it opens the alert.
 */
#include "client/boot/LaunchTipsAlert.h"

#include "base/Log.h"
#include "client/lang/LanguageText.h"
#include "client/ui/ExcludeActiveGO.h"
#include "engine/Fields.h"

KEEL_REGISTER_COMPONENT(LaunchTipsAlert, "LaunchTipsAlert")

namespace {

constexpr const char* kDomain = "LaunchTipsAlert";

// A text field the scene left unset costs a log line with the lost text, not a crash.
void SetTextOf(const engine::Ref<engine::Text>& text, const std::string& txt, const char* field) {
  if (!text) {
    base::Log::Error(kDomain, "{0} is not set, so the text '{1}' is not shown", field, txt);
    return;
  }
  text->SetText(txt);
}

}  // namespace

void LaunchTipsAlert::DescribeFields(engine::FieldList& fields) {
  fields.Add("root", &LaunchTipsAlert::root);
  fields.Add("cancelBtn", &LaunchTipsAlert::cancelBtn);
  fields.Add("confirmBtn", &LaunchTipsAlert::confirmBtn);
  fields.Add("titleText", &LaunchTipsAlert::titleText);
  fields.Add("tipsText", &LaunchTipsAlert::tipsText);
  fields.Add("cancelBtnTitle", &LaunchTipsAlert::cancelBtnTitle);
  fields.Add("confirmBtnTitle", &LaunchTipsAlert::confirmBtnTitle);
}

LaunchTipsAlert* LaunchTipsAlert::Instance() {
  return _instance.Get();
}

void LaunchTipsAlert::OnWake() {
  _instance = this;
  if (cancelBtn) cancelBtn->AddClickListener([this] { Press(CallbackType::Cancle); });
  if (confirmBtn) confirmBtn->AddClickListener([this] { Press(CallbackType::Confirm); });
}

void LaunchTipsAlert::OnDestroy() {
  if (_instance.Get() == this) _instance = nullptr;
  // Frees whatever the callback had captured.
  _callback = nullptr;
}

void LaunchTipsAlert::Show(DelegateInt cb, bool isAutoClose) {
  Open(std::move(cb), isAutoClose, "double");
}

void LaunchTipsAlert::ShowSingle(DelegateInt cb, bool isAutoClose) {
  Open(std::move(cb), isAutoClose, "single");
}

void LaunchTipsAlert::Open(DelegateInt cb, bool isAutoClose, const std::string& status) {
  if (!GetNode().ActiveSelf()) GetNode().SetActive(true);
  // Replaces the callback of an earlier showing without calling it.
  _callback = std::move(cb);
  _isAutoClose = isAutoClose;
  if (root) {
    root->SetActive(true);
  } else {
    base::Log::Error(kDomain, "Show: root is not set, so the alert cannot be shown");
  }
  if (ExcludeActiveGO* layout = GetNode().GetComponent<ExcludeActiveGO>()) {
    layout->SetStatus(status);
  } else {
    base::Log::Error(kDomain, "Show: the node has no ExcludeActiveGO for the '{0}' layout", status);
  }
}

void LaunchTipsAlert::Hide() {
  // With auto-close off this does nothing; such a caller closes the alert with HideImmediate, as
  // Launch does.
  if (_isAutoClose) HideImmediate();
}

void LaunchTipsAlert::HideImmediate() {
  // The node stays active and the callback stays stored; just root is switched off.
  if (root) root->SetActive(false);
}

// Hides first, so a callback that opens the alert again is not undone by the hiding. A confirm
// press with auto-close off leaves the dialog up and calls the callback with 1.
void LaunchTipsAlert::Press(CallbackType result) {
  Hide();
  // The callback may show the alert again with another callback: call the one of this press.
  const DelegateInt callback = _callback;
  if (callback) callback(static_cast<int>(result));
}

void LaunchTipsAlert::SetStartupTexts(const std::string& message) {
  SetTipText(message);
  SetTitleText(LanguageText::Get("t2"));
  SetCancelBtnTitleText(LanguageText::Get("t3"));
  SetConfirmBtnTitleText(LanguageText::Get("t4"));
}

void LaunchTipsAlert::SetTipText(const std::string& txt) {
  SetTextOf(tipsText, txt, "tipsText");
}
void LaunchTipsAlert::SetTitleText(const std::string& txt) {
  SetTextOf(titleText, txt, "titleText");
}
void LaunchTipsAlert::SetCancelBtnTitleText(const std::string& txt) {
  SetTextOf(cancelBtnTitle, txt, "cancelBtnTitle");
}
void LaunchTipsAlert::SetConfirmBtnTitleText(const std::string& txt) {
  SetTextOf(confirmBtnTitle, txt, "confirmBtnTitle");
}
