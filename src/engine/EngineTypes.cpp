/*
 * Puts the engine's component types into the registry by calling StaticType on each. The first
 * call of such a function builds the record and adds it; the result sits in a function-local
 * static, so further calls add nothing. Run it before looking types up by name, because
 * TypeRegistry::Find returns null for a type that has not been added.
 */
#include "engine/EngineTypes.h"

#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/media/AudioSource.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/media/SkeletonGraphic.h"
#include "engine/media/VideoController.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterEngineTypes() {
  // The root of the type chain, registered with a null base. For types defined with
  // KEEL_REGISTER_COMPONENT the order of the lines below is not critical: building a record first
  // calls StaticType of its Super, so the base's field list is complete before it is copied.
  Component::StaticType();
  Transform::StaticType();
  RectTransform::StaticType();
  RectComponent::StaticType();
  Canvas::StaticType();
  CanvasGroup::StaticType();
  Graphic::StaticType();
  Image::StaticType();
  RawImage::StaticType();
  Text::StaticType();
  RichTextLabel::StaticType();
  Selectable::StaticType();
  Button::StaticType();
  GraphicRaycaster::StaticType();
  EventTrigger::StaticType();
  PolygonCollider2D::StaticType();
  Camera::StaticType();
  CanvasScaler::StaticType();
  BaseMeshEffect::StaticType();
  LayoutGroup::StaticType();
  HorizontalOrVerticalLayoutGroup::StaticType();
  HorizontalLayoutGroup::StaticType();
  VerticalLayoutGroup::StaticType();
  GridLayoutGroup::StaticType();
  ContentSizeFitter::StaticType();
  Mask::StaticType();
  RectMask2D::StaticType();
  ScrollRect::StaticType();
  Toggle::StaticType();
  ToggleGroup::StaticType();
  Slider::StaticType();
  InputField::StaticType();
  Outline::StaticType();
  Renderer::StaticType();
  MeshRenderer::StaticType();
  ParticleSystemRenderer::StaticType();
  Animator::StaticType();
  LegacyAnimation::StaticType();
  ParticleSystem::StaticType();
  SortingGroup::StaticType();
  SpriteRenderer::StaticType();
  SkeletonAnimation::StaticType();
  SkeletonGraphic::StaticType();
  VideoController::StaticType();
  // A new component type needs a line in this list if it is named only in data, as nothing else
  // would then run its StaticType.
  AudioSource::StaticType();
}

}  // namespace engine
