// A scratch-off image: the pointer erases a working copy of its raw image's texture under a round brush
// and, once the erased share reaches finishPercent, the image is hidden and the scripts are told once.
#pragma once

#include "client/core/Delegates.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/assets/Texture.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

// Holds both the settings and the running state of one erasable image; the state is valid after
// Init has succeeded.
class EraseHandler : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
  KEEL_COMPONENT(EraseHandler, engine::Component)

 public:
  // A whole-pixel position, with x as column and y as row of the texture.
  struct Vector2Int {
    int x = 0;
    int y = 0;
  };

  EraseHandler();
  static void DescribeFields(engine::FieldList& fields);

  // Replaces the camera used to map later pointer positions.
  void SetCamera(engine::Camera* c);
  // Resets progress and builds the working texture; without a source texture it logs an error and
  // leaves erasing off.
  void Init();
  // Takes a screen position and erases one brush disc around the matching pixel.
  void ErasePoint(engine::Vector2 screenPos);
  void RefreshErasePercent();

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  // Raised after the image has been disabled.
  DelegateNull eraseFinishEvent;
  // Measured in texture pixels, not screen units.
  int brushRadius = 50;
  // A share from 0 to 1, compared with tempPercent.
  float finishPercent = 0.9f;
  // Least pointer travel, in screen units, between two erasures during a drag.
  float drawOffset = 10;
  // When unset, OnWake tries the UI manager's camera.
  engine::Ref<engine::Camera> mainCamera;
  bool isFinish = false;
  engine::Ref<engine::RawImage> eraseImage;
  // The working copy shown by eraseImage.
  engine::Ref<engine::Texture> eraseTexture;
  int textureWidth = 0;
  int textureHeight = 0;
  // Total pixel count, width times height.
  float textureLength = 0;
  // Number of pixels cleared so far.
  float eraseLength = 0;
  engine::Ref<engine::RectTransform> mRectTransform;
  engine::Vector2 tempEventPoint;
  // Where the last press or drag erasure was made.
  engine::Vector2 tempLastPoint;
  Vector2Int pixelPos;
  // The erased share rounded to two decimals, despite its name not a value up to 100.
  float tempPercent = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(EraseHandler*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(EraseHandler*));
  KEEL_HOTFIX_SLOT(Hotfix0_Start, void(EraseHandler*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetCamera, void(EraseHandler*, engine::Camera*));
  KEEL_HOTFIX_SLOT(Hotfix0_Init, void(EraseHandler*));
  KEEL_HOTFIX_SLOT(Hotfix0_ErasePoint, void(EraseHandler*, engine::Vector2));
  KEEL_HOTFIX_SLOT(Hotfix0_RefreshErasePercent, void(EraseHandler*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerDown, void(EraseHandler*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDrag, void(EraseHandler*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerUp, void(EraseHandler*, engine::PointerEventData*));

 protected:
  void OnWake() override;
  void OnStart() override;
};

void RegisterEraseHandlerBindings(script::Binder& binder);
