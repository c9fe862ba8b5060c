#include "engine/EngineTypes.h"

#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterEngineTypes() {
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
  Selectable::StaticType();
  Button::StaticType();
  GraphicRaycaster::StaticType();
}

}  // namespace engine
