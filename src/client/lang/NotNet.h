// The no-network dialog of the boot scene, with its own texts in Chinese, English, Vietnamese and
// traditional Chinese (English for any other language). Its nodes, texts and buttons are scene data.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace script {
class Binder;
}

class NotNet : public engine::Component {
  KEEL_COMPONENT(NotNet, engine::Component)

 public:
  NotNet();

  // Set by the scene; `list` is the dialog's own.
  static void DescribeFields(engine::FieldList& fields);

  // Null until a NotNet wakes, and again once it is destroyed.
  static NotNet* Instance() { return _instance.Get(); }

  // Fills the texts in the current language and shows the dialog; does nothing without an instance.
  static void Show();
  // Text i of list_text gets row i of `list` in language `l`.
  void UpdateLanguage(const std::string& l);
  void Hide();

  engine::Ref<engine::Node> root;
  engine::Ref<engine::Button> button1;  // hides the dialog
  engine::Ref<engine::Button> button2;  // quits the application
  std::vector<engine::Ref<engine::Text>> list_text;
  // Rows of texts by language code.
  std::vector<std::map<std::string, std::string>> list;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  inline static engine::Ref<NotNet> _instance;
};

void RegisterNotNetBindings(script::Binder& binder);
