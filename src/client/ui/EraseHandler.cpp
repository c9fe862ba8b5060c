/*
 * Erases a raw image under the pointer and detects when enough of it is gone. OnWake gathers the
 * image, rect and camera, and Init then swaps the image's texture for a working copy, without
 * which ErasePoint does nothing. Pointer events lead to ErasePoint, which clears alpha under the
 * brush, counts the newly cleared pixels and calls RefreshErasePercent. Once that sets isFinish,
 * further pointer events are ignored.
 */
#include "client/ui/EraseHandler.h"

#include <cmath>

#include "base/Log.h"
#include "client/ui/ExpandTransform.h"
#include "client/ui/UIManager.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/ui/RectTransformUtility.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(EraseHandler, "EraseHandler")
KEEL_REGISTER_HOTFIX(EraseHandler, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(EraseHandler, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(EraseHandler, Hotfix0_Start);
KEEL_REGISTER_HOTFIX(EraseHandler, Hotfix0_SetCamera);
KEEL_REGISTER_HOTFIX(EraseHandler, Hotfix0_Init);
KEEL_REGISTER_HOTFIX(EraseHandler, Hotfix0_ErasePoint);
KEEL_REGISTER_HOTFIX(EraseHandler, Hotfix0_RefreshErasePercent);
KEEL_REGISTER_HOTFIX(EraseHandler, Hotfix0_OnPointerDown);
KEEL_REGISTER_HOTFIX(EraseHandler, Hotfix0_OnDrag);
KEEL_REGISTER_HOTFIX(EraseHandler, Hotfix0_OnPointerUp);

EraseHandler::EraseHandler() {
  KEEL_HOTFIX_CTOR(EraseHandler, c_Hotfix0_ctor);
}

void EraseHandler::DescribeFields(engine::FieldList& fields) {
  fields.Add("brushRadius", &EraseHandler::brushRadius);
  fields.Add("finishPercent", &EraseHandler::finishPercent);
  fields.Add("drawOffset", &EraseHandler::drawOffset);
  fields.Add("mainCamera", &EraseHandler::mainCamera);
}

void EraseHandler::OnWake() {
  KEEL_HOTFIX(EraseHandler, Hotfix0_OnWake);
  eraseImage = GetNode().GetComponent<engine::RawImage>();
  mRectTransform = &GetNode().MakeRect();
  // Without a camera of its own it maps the pointer through the scene's UI camera, when there is one.
  if (!mainCamera) {
    if (UIManager* manager = UIManager::Instance()) mainCamera = manager->UICamera;
  }
}

void EraseHandler::OnStart() {
  KEEL_HOTFIX(EraseHandler, Hotfix0_Start);
  Init();
}

void EraseHandler::SetCamera(engine::Camera* c) {
  KEEL_HOTFIX(EraseHandler, Hotfix0_SetCamera, c);
  mainCamera = c;
}

void EraseHandler::Init() {
  KEEL_HOTFIX(EraseHandler, Hotfix0_Init);
  isFinish = false;
  eraseLength = 0;
  const engine::Texture* source = eraseImage ? eraseImage->GetTexture().Get() : nullptr;
  if (!source) {
    base::Log::Error("EraseHandler", "Init: there is no raw image with a texture on {0}",
                     ExpandTransform::GetPath(&GetTransform()));
    return;
  }
  textureWidth = source->Width();
  textureHeight = source->Height();
  // Multiplied as floats, so a large texture cannot overflow int.
  textureLength = static_cast<float>(textureWidth) * static_cast<float>(textureHeight);
  // Erasing works on this copy, leaving the pixels of the source texture untouched.
  eraseTexture = engine::Texture::Create(textureWidth, textureHeight, false);
  if (!eraseTexture) return;
  for (int y = 0; y < textureHeight; ++y) {
    for (int x = 0; x < textureWidth; ++x) eraseTexture->SetPixel(x, y, source->GetPixel(x, y));
  }
  // One Apply after the loop covers all the pixels written, here as in ErasePoint.
  eraseTexture->Apply();
  eraseImage->SetTexture(eraseTexture);
}

void EraseHandler::ErasePoint(engine::Vector2 screenPos) {
  KEEL_HOTFIX(EraseHandler, Hotfix0_ErasePoint, screenPos);
  engine::Vector2 local;
  if (!eraseTexture || !mRectTransform ||
      !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*mRectTransform, screenPos,
                                                                        mainCamera.Get(), local))
    return;
  // Moves the origin from the rect's centre to the texture's corner: with a 200-pixel width, a
  // local x of -30.7 truncates to -30 and gives column 70.
  pixelPos = {static_cast<int>(local.x) + textureWidth / 2, static_cast<int>(local.y) + textureHeight / 2};
  // A centre outside the texture erases nothing, even if the brush would reach over the edge.
  if (pixelPos.x < 0 || pixelPos.x >= textureWidth || pixelPos.y < 0 || pixelPos.y >= textureHeight) return;
  const int r = brushRadius;
  for (int i = -r; i <= r; ++i) {
    for (int j = -r; j <= r; ++j) {
      const int x = pixelPos.x + i;
      const int y = pixelPos.y + j;
      // Trims the square loop to a disc and to the texture's edges; a radius of 2 covers 13 pixels
      // of the 25 visited.
      if (i * i + j * j > r * r || x < 0 || x >= textureWidth || y < 0 || y >= textureHeight) continue;
      engine::Color32 pixel = eraseTexture->GetPixel(x, y);
      // Pixels that are already clear are not counted again, so overlapping strokes do not inflate
      // eraseLength.
      if (pixel.a == 0) continue;
      pixel.a = 0;
      eraseTexture->SetPixel(x, y, pixel);
      eraseLength += 1;
    }
  }
  eraseTexture->Apply();
  RefreshErasePercent();
}

void EraseHandler::RefreshErasePercent() {
  KEEL_HOTFIX(EraseHandler, Hotfix0_RefreshErasePercent);
  // A zero textureLength means Init found no texture; leaving here also avoids dividing by it.
  if (isFinish || textureLength <= 0) return;
  // Two decimals, halves to even (the default rounding mode).
  tempPercent =
      static_cast<float>(std::nearbyint(static_cast<double>(eraseLength) / textureLength * 100) / 100);
  // Reaching the threshold exactly is enough. On a 100 by 100 texture, 8960 erased pixels give
  // 89.6, rounded to 90 and stored as 0.9, which meets a finishPercent of 0.9.
  if (finishPercent > tempPercent) return;
  // Set before the callback, so a handler that leads back here cannot raise the event twice.
  isFinish = true;
  if (eraseImage) eraseImage->SetEnabled(false);
  // Calls a local copy, so the handler may replace or clear eraseFinishEvent while it runs.
  const DelegateNull callback = eraseFinishEvent;
  if (callback) callback();
}

void EraseHandler::OnPointerDown(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(EraseHandler, Hotfix0_OnPointerDown, &eventData);
  if (isFinish) return;
  // Drag distance is measured from the press, which has itself just been erased.
  tempLastPoint = eventData.position;
  ErasePoint(eventData.position);
}

void EraseHandler::OnDrag(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(EraseHandler, Hotfix0_OnDrag, &eventData);
  if (isFinish) return;
  tempEventPoint = eventData.position;
  // The last point stays put on a short move, so small steps add up: with a drawOffset of 10,
  // three steps of 4 in one direction erase on the third, at 12.
  if ((tempEventPoint - tempLastPoint).Magnitude() < drawOffset) return;
  ErasePoint(tempEventPoint);
  tempLastPoint = tempEventPoint;
}

void EraseHandler::OnPointerUp(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(EraseHandler, Hotfix0_OnPointerUp, &eventData);
  if (isFinish) return;
  // Erases at the release whatever the distance, covering a final stretch shorter than drawOffset.
  ErasePoint(eventData.position);
}
