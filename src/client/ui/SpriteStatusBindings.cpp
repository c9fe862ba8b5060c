/*
 * Gives scripts the sprite switcher, with ImgCom as a property backed by its getter; statusList
 * has no entry here.
 */
#include "client/ui/SpriteStatus.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterSpriteStatusBindings(script::Binder& binder) {
  script::Class<SpriteStatus>(binder, "SpriteStatus")
      .Base<engine::Component>()
      .Property("ImgCom", &SpriteStatus::ImgCom)
      .Method("SetStatus", &SpriteStatus::SetStatus)
      .Method("SaveCurStatus", &SpriteStatus::SaveCurStatus);
}
