// A world's pointer input: takes the platform's pointer samples, raycasts them through the canvases'
// raycasters and sends the pointer events to the nearest handlers, in the frame's input phase.
//
// One pointer. For each sample, in order: the hovered node changes (exit, then enter, each up to the
// common ancestor); a press sends pointer down to the nearest handler (the node that takes it, or the
// nearest click handler, becomes the press) and initialise-potential-drag to the nearest drag handler;
// while held, a move sends begin drag once the pointer has travelled the drag threshold from the press,
// then drag on every move, and a drag that begins takes the click away from a press on another node; a
// release sends pointer up to the press, a click when it is released over the same click handler and
// the gesture is still eligible, then drop under the pointer and end drag when it was dragging. Nodes
// destroyed meanwhile get nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/RaycastResult.h"
#include "engine/math/Vector2.h"

namespace engine {

class GraphicRaycaster;
class Node;
class World;

class EventSystem {
 public:
  static constexpr float kDefaultDragThreshold = 10;

  // Hooks into the world's input phase; made through World::Service.
  explicit EventSystem(World& world);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem& Of(World& world);

  // Pixels the pointer travels from the press before a drag begins.
  float dragThreshold = kDefaultDragThreshold;

  // The platform's pointer, processed at the next input phase in the order given.
  void QueuePointer(Vector2 position, bool pressed);
  void QueueScroll(Vector2 delta);

  // Facts of this frame's input phase.
  Vector2 PointerPosition() const { return data_->position; }
  bool PointerPressed() const { return pressed_; }
  // The primary button went down in this frame's input phase.
  bool ButtonWentDownThisFrame() const { return wentDown_; }

  // Every graphic under the point, nearest first: higher sorting layer, then higher sorting order, then
  // drawn later.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  void AddRaycaster(GraphicRaycaster& raycaster);
  void RemoveRaycaster(GraphicRaycaster& raycaster);

  // The pointer's data, kept for the whole gesture.
  PointerEventData& Pointer() { return *data_; }

  // The input phase.
  void Process();

 private:
  struct Sample {
    Vector2 position;
    bool pressed = false;
    Vector2 scroll;
  };

  void ProcessSample(const Sample& sample);
  void Hover(Node* hit);
  void Press(Node* hit);
  void Move();
  void Release(Node* hit);

  World& world_;
  std::uint64_t hook_ = 0;
  std::shared_ptr<PointerEventData> data_ = std::make_shared<PointerEventData>();
  std::vector<Sample> pending_;
  std::vector<Ref<GraphicRaycaster>> raycasters_;
  bool pressed_ = false;
  bool wentDown_ = false;
  Ref<Node> lastClicked_;
  double lastClickTime_ = -1;
};

}  // namespace engine
