// Texts in the current language, set once when the component wakes: LanguageCom on the node's text
// (backslash-n pairs become newlines), LanguageProCom on its rich text.
#pragma once

#include <string>

#include "engine/Component.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class LanguageCom : public engine::Component {
  KEEL_COMPONENT(LanguageCom, engine::Component)

 public:
  LanguageCom();
  static void DescribeFields(engine::FieldList& fields);

  bool valid = true;
  std::string key;
  std::string format;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(LanguageCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(LanguageCom*));

 protected:
  void OnWake() override;
};

class LanguageProCom : public engine::Component {
  KEEL_COMPONENT(LanguageProCom, engine::Component)

 public:
  LanguageProCom();
  static void DescribeFields(engine::FieldList& fields);

  std::string key;
  std::string format;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(LanguageProCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(LanguageProCom*));

 protected:
  void OnWake() override;
};

void RegisterLanguageComBindings(script::Binder& binder);
