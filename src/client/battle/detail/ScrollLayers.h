// What the two scrolling backgrounds share: the layer record, and one frame of moving every layer along
// its band, wrapping at the band's ends.
#pragma once

#include <memory>
#include <vector>

#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace battle::detail {

// One layer of a scroller; `Scroller` keeps the records of the two scrollers apart as types.
template <class Scroller>
struct ScrollLayer {
  engine::Ref<engine::RectTransform> target;
  float speed = 10;
  bool is_win = true;
  float end_left = 0;
  float begin_left = 0;
  float end_right = 0;
  float begin_right = 0;

  static void DescribeFields(engine::RecordFields<ScrollLayer>& fields) {
    fields.Add("target", &ScrollLayer::target)
        .Add("speed", &ScrollLayer::speed)
        .Add("is_win", &ScrollLayer::is_win)
        .Add("end_left", &ScrollLayer::end_left)
        .Add("begin_left", &ScrollLayer::begin_left)
        .Add("end_right", &ScrollLayer::end_right)
        .Add("begin_right", &ScrollLayer::begin_right);
  }
};

// The scroller's state in one frame.
struct ScrollFrame {
  bool running = false;  // a run is active
  bool isLeft = false;   // its direction
  float delta = 0;       // the frame's game time
  float winSpeed = 0;    // factor of the drift
  float speed = 0;       // the scroller's speed factor
};

// The band a layer moves in: past one end it re-enters at the other's begin bound, overshoot kept.
inline float Wrapped(float x, float endLeft, float beginLeft, float endRight, float beginRight) {
  if (x > endRight) return x - endRight + beginLeft;
  if (x < endLeft) return beginRight - (endLeft - x);
  return x;
}

// Moves every layer with a target: the run's direction while it lasts, else a slow drift to the left for
// the layers that drift. Only the local x changes.
template <class Layer>
void MoveLayers(std::vector<Layer>& layers, const ScrollFrame& frame) {
  for (Layer& layer : layers) {
    if (!layer.target) continue;
    float distance = 0;
    if (frame.running) {
      distance = frame.isLeft ? -frame.delta : frame.delta;
    } else if (layer.is_win) {
      distance = -frame.delta * frame.winSpeed;
    } else {
      continue;
    }
    engine::Vector3 position = layer.target->LocalPosition();
    position.x = Wrapped(position.x + distance * layer.speed * frame.speed, layer.end_left, layer.begin_left,
                         layer.end_right, layer.begin_right);
    layer.target->SetLocalPosition(position);
  }
}

// The fields both scrollers read from their scene, in their order.
template <class Scroller>
void DescribeScroller(engine::FieldList& fields) {
  fields.Add("list", &Scroller::list)
      .Add("speed", &Scroller::speed)
      .Add("win_speed", &Scroller::win_speed)
      .Add("is_left", &Scroller::is_left)
      .Add("end_time", &Scroller::end_time);
}

// Moves the scroller's layers by one frame at `speed`: a run lasts while the game time is not past its end.
template <class Scroller>
void MoveScroller(Scroller& scroller, const engine::Time& time, float speed) {
  MoveLayers(scroller.list, {.running = static_cast<float>(time.time) <= scroller.end_time,
                             .isLeft = scroller.is_left,
                             .delta = static_cast<float>(time.deltaTime),
                             .winSpeed = scroller.win_speed,
                             .speed = speed});
}

// A new run replaces the direction and the end of one still running.
template <class Scroller>
void StartRun(Scroller& scroller, const engine::Time& time, bool isLeft, float seconds) {
  scroller.is_left = isLeft;
  scroller.end_time = static_cast<float>(time.time) + seconds;
}

// The layers as the scripts see them: shared copies, handed back as a whole.
template <class Layer>
std::vector<std::shared_ptr<Layer>> SharedCopies(const std::vector<Layer>& layers) {
  std::vector<std::shared_ptr<Layer>> copies;
  copies.reserve(layers.size());
  for (const Layer& layer : layers) copies.push_back(std::make_shared<Layer>(layer));
  return copies;
}

template <class Layer>
std::vector<Layer> Values(const std::vector<std::shared_ptr<Layer>>& layers) {
  std::vector<Layer> values;
  values.reserve(layers.size());
  for (const std::shared_ptr<Layer>& layer : layers) values.push_back(layer ? *layer : Layer{});
  return values;
}

}  // namespace battle::detail
