// The scripts' two counted overlays: the wait indicator (shown while they wait for something) and the
// touch mask (blocks touches while held), each forced down when its holds outlast its time-out.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class UIComUtil : public engine::Component {
  KEEL_COMPONENT(UIComUtil, engine::Component)

 public:
  UIComUtil();
  static void DescribeFields(engine::FieldList& fields);

  // The overlay host woken last (null once it is destroyed).
  static UIComUtil* GetInstance();
  // On the instance; without one, logged and nothing done. `str` is not used.
  static void Wait(bool bactive, const std::string& str);
  // false holds the touch mask (touches off), true releases one hold.
  static void SetEven(bool bactive);
  static void Clear();

  void _Wait(bool bactive);
  void _SetEven(bool bactive);
  void _Clear();

  int RefCount = 0;
  int TouchMaskRefCount = 0;
  float waitTimeout = 30;
  float eventTimeout = 30;
  float _dt = 0;
  float _waitShowTime = 0;
  float _eventShowTime = 0;
  std::int64_t timeNow = 0;
  engine::Ref<engine::Text> wait_text_in;
  engine::Ref<engine::Node> wait_go_in;
  engine::Ref<engine::Node> even_root;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(UIComUtil*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetInstance, UIComUtil*());
  KEEL_HOTFIX_SLOT(Hotfix0_Wait, void(bool, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetEven, void(bool));
  KEEL_HOTFIX_SLOT(Hotfix0_Clear, void());
  KEEL_HOTFIX_SLOT(Hotfix0__Wait, void(UIComUtil*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0__SetEven, void(UIComUtil*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0__Clear, void(UIComUtil*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(UIComUtil*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(UIComUtil*));

 protected:
  void OnWake() override;
  void OnUpdate() override;

 private:
  // The instance, or null with the refused call logged.
  static UIComUtil* Host(const char* method);

  inline static engine::Ref<UIComUtil> _Instance;
};

void RegisterUIComUtilBindings(script::Binder& binder);
