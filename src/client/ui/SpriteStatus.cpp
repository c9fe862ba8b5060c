/*
 * Switches the node's image between the sprites held in statusList. SetStatus and SaveCurStatus
 * both reach the image through ImgCom, which looks it up on first use and keeps it, and both do
 * nothing when the node has no image.
 */
#include "client/ui/SpriteStatus.h"

#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(SpriteStatus, "SpriteStatus")
KEEL_REGISTER_HOTFIX(SpriteStatus, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(SpriteStatus, Hotfix0_SetStatus);
KEEL_REGISTER_HOTFIX(SpriteStatus, Hotfix0_SaveCurStatus);
KEEL_REGISTER_HOTFIX(SpriteStatus, Hotfix0_get_ImgCom);

SpriteStatus::SpriteStatus() {
  KEEL_HOTFIX_CTOR(SpriteStatus, c_Hotfix0_ctor);
}

engine::Image* SpriteStatus::ImgCom() {
  KEEL_HOTFIX(SpriteStatus, Hotfix0_get_ImgCom);
  // While no image has been found the lookup runs again on each call, so one added later is still
  // picked up.
  if (!_imgCom) _imgCom = GetNode().GetComponent<engine::Image>();
  return _imgCom.Get();
}

void SpriteStatus::SetStatus(const std::string& status) {
  KEEL_HOTFIX(SpriteStatus, Hotfix0_SetStatus, status);
  engine::Image* image = ImgCom();
  if (!image) return;
  // The loop has no early exit: of two entries with the same name the later wins, and an unknown
  // name leaves the sprite as it was.
  for (const StatusInfo& info : statusList) {
    if (info.status == status) image->SetSprite(info.sprite);
  }
}

void SpriteStatus::SaveCurStatus() {
  KEEL_HOTFIX(SpriteStatus, Hotfix0_SaveCurStatus);
  if (engine::Image* image = ImgCom()) statusList.push_back({"", image->GetSprite()});
}
