#include "engine/EngineTypes.h"

#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace engine {

void RegisterEngineTypes() {
  Component::StaticType();
  Transform::StaticType();
  RectTransform::StaticType();
}

}  // namespace engine
