/*
 * Runs a dialog whose parts come from scene data and which static code reaches through the
 * instance that woke last. Show sets the texts before making the root visible; one button hides it
 * again and the other quits. The texts are compiled in, so the dialog does not depend on a loaded
 * language table.
 */
#include "client/lang/NotNet.h"

#include "client/lang/LanguageUtil.h"
#include "engine/Fields.h"
#include "engine/World.h"

KEEL_REGISTER_COMPONENT(NotNet, "NotNet")

NotNet::NotNet()
    : list{
          {{"cn", "提示"}, {"en", "Tips"}, {"vn", "Thông báo"}, {"tc", "提示"}},
          {{"cn", "网络连接失败，请检查网络后再重试!"},
           {"en", "There is currently no network connection, please connect to the network and try again!"},
           {"vn", "Hiện tại không kết nối mạng, thử lại sau khi kết nối mạng"},
           {"tc", "網路連接失敗，請檢查網路後再重試!"}},
          {{"cn", "退出"}, {"en", "Quit"}, {"vn", "Rời"}, {"tc", "退出"}},
          {{"cn", "重试"}, {"en", "Try Aagin"}, {"vn", "thử lại"}, {"tc", "重試"}},
      } {}

void NotNet::DescribeFields(engine::FieldList& fields) {
  fields.Add("root", &NotNet::root)
      .Add("button1", &NotNet::button1)
      .Add("button2", &NotNet::button2)
      .Add("list_text", &NotNet::list_text);
}

void NotNet::Show() {
  NotNet* dialog = Instance();
  if (dialog == nullptr) return;
  dialog->UpdateLanguage(LanguageUtil::GetCurLanguageStr());
  if (dialog->root) dialog->root->SetActive(true);
}

void NotNet::UpdateLanguage(const std::string& l) {
  // Stops at the shorter of the two lists, so a scene may bind fewer texts than there are rows; an
  // unset entry is skipped without shifting the rest.
  for (std::size_t i = 0; i < list_text.size() && i < list.size(); ++i) {
    if (!list_text[i]) continue;
    const auto& row = list[i];
    auto found = row.find(l);
    // The built-in rows have no "Russian" entry, so that language shows the "en" text.
    if (found == row.end()) found = row.find("en");
    if (found != row.end()) list_text[i]->SetText(found->second);
  }
}

void NotNet::Hide() {
  if (root) root->SetActive(false);
}

void NotNet::OnWake() {
  _instance = this;
}

void NotNet::OnStart() {
  // The buttons may outlive the dialog, so the listeners hold it by handle.
  const engine::Ref<NotNet> self(this);
  if (button1) {
    button1->AddClickListener([self] {
      if (self) self->Hide();
    });
  }
  if (button2) {
    button2->AddClickListener([self] {
      if (self) self->GetWorld().App().Quit();
    });
  }
}

void NotNet::OnDestroy() {
  // A newer dialog may have taken over _instance already; destroying the older one must not clear
  // it.
  if (_instance.Get() == this) _instance.Reset();
}
