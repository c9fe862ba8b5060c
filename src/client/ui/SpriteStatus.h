// Named sprite presets for its node's image, switched by name.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class SpriteStatus : public engine::Component {
  KEEL_COMPONENT(SpriteStatus, engine::Component)

 public:
  // One preset: the name SetStatus compares exactly, and the sprite it then puts on the image.
  struct StatusInfo {
    std::string status;
    engine::Ref<engine::Sprite> sprite;
  };

  SpriteStatus();

  void SetStatus(const std::string& status);
  // Appends the image's current sprite as a new entry; repeated calls lengthen the list rather
  // than replace anything.
  void SaveCurStatus();
  engine::Image* ImgCom();

  // Order matters once two entries share a name.
  std::vector<StatusInfo> statusList;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(SpriteStatus*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetStatus, void(SpriteStatus*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SaveCurStatus, void(SpriteStatus*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_ImgCom, engine::Image*(SpriteStatus*));

 private:
  // Empty until ImgCom first finds an image, so read it through ImgCom.
  engine::Ref<engine::Image> _imgCom;
};

void RegisterSpriteStatusBindings(script::Binder& binder);
