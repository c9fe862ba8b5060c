#include "engine/ui/Canvas.h"

#include <cmath>

#include "base/Log.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/SortingLayers.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Canvas, "engine.UI.Canvas");

void Canvas::DescribeFields(FieldList& fields) {
  fields.Add("sortingLayerId", &Canvas::sortingLayerId_)
      .Add("sortingOrder", &Canvas::sortingOrder_)
      .Add("overrideSorting", &Canvas::overrideSorting_)
      .Add("renderMode", &Canvas::renderMode_)
      .Add("planeDistance", &Canvas::planeDistance_);
}

void Canvas::OnWake() {
  Super::OnWake();
  if (!SetSortingLayerId(sortingLayerId_)) sortingLayerId_ = SortingLayers::kDefaultId;
}

void Canvas::OnEnable() {
  Super::OnEnable();
  // In place at once, so that what is laid out under it before the next canvas update lands right.
  DriveRootRect();
  CanvasUpdate::Track(*this);
}

std::string Canvas::SortingLayerName() const {
  return SortingLayers::NameOf(sortingLayerId_).value_or(std::string());
}

bool Canvas::SetSortingLayerId(int id) {
  if (!SortingLayers::NameOf(id)) {
    base::Log::Error("Canvas",
                     "node '" + GetNode().Name() + "': no sorting layer has the id " + std::to_string(id));
    return false;
  }
  sortingLayerId_ = id;
  return true;
}

bool Canvas::SetSortingLayerName(std::string_view name) {
  const auto id = SortingLayers::IdOf(name);
  if (!id) {
    base::Log::Error(
        "Canvas", "node '" + GetNode().Name() + "': no sorting layer is named '" + std::string(name) + "'");
    return false;
  }
  sortingLayerId_ = *id;
  return true;
}

bool Canvas::IsRootCanvas() const {
  for (const Node* n = GetNode().Parent(); n; n = n->Parent()) {
    if (n->GetComponent<Canvas>()) return false;
  }
  return true;
}

bool Canvas::SetScaleFactor(float factor) {
  if (!(factor > 0) || !std::isfinite(factor)) {
    base::Log::Error("Canvas", "node '{0}': the scale factor {1} is not a positive number", GetNode().Name(),
                     factor);
    return false;
  }
  scaleFactor_ = factor;
  return true;
}

Canvas& Canvas::RootCanvas() {
  Canvas* root = this;
  for (Node* n = GetNode().Parent(); n; n = n->Parent()) {
    if (Canvas* canvas = n->GetComponent<Canvas>()) root = canvas;
  }
  return *root;
}

void Canvas::DriveRootRect() {
  if (!IsRootCanvas()) return;
  const PlatformFacts& facts = GetWorld().App().Facts();
  const float w = static_cast<float>(facts.screenWidth);
  const float h = static_cast<float>(facts.screenHeight);
  RectTransform& rect = GetRectTransform();
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({w / scaleFactor_, h / scaleFactor_});
  if (const Camera* camera = WorldCamera()) {
    const Transform& eye = camera->GetNode().GetTransform();
    const float scale = scaleFactor_ * camera->UnitsPerPixel();
    rect.SetLocalScale({scale, scale, scale});
    rect.SetRotation(eye.Rotation());
    rect.SetPosition(eye.Position() + eye.Rotation() * Vector3{0, 0, planeDistance_});
    return;
  }
  rect.SetLocalScale({scaleFactor_, scaleFactor_, 1});
  rect.SetRotation(Quaternion::Identity());
  rect.SetPosition({w / 2, h / 2, 0});
}

}  // namespace engine
