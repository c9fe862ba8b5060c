// Component and record types with serialised fields of every supported kind, for the field, scene
// file, instantiation and scene-loading tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/Component.h"
#include "engine/Fields.h"

namespace keel::test {

enum class Mode : std::int16_t { Off = 0, On = 1, Auto = 7 };

// The shape of a script outlet: a name, a type name and any object of the tree.
struct Outlet {
  std::string Name;
  std::string ComponentType;
  engine::Ref<engine::Object> Object;
  static void DescribeFields(engine::RecordFields<Outlet>& fields);
};

class Sample : public engine::Component {
  KEEL_COMPONENT(Sample, engine::Component)

 public:
  static void DescribeFields(engine::FieldList& fields);

  bool flag = false;
  std::int32_t i32 = 7;
  std::int64_t i64 = 0;
  std::uint32_t u32 = 0;
  std::uint64_t u64 = 0;
  float f32 = 0.5f;
  double f64 = 0;
  std::string text = "default";
  Mode mode = Mode::Off;
  engine::Vector2 v2;
  engine::Vector3 v3;
  engine::Vector4 v4;
  engine::Quaternion rotation;
  engine::Color color = engine::Color::White();
  engine::Rect rect;
  engine::Ref<engine::Node> node;
  engine::Ref<Sample> other;
  engine::Ref<engine::Transform> transform;
  std::vector<std::int32_t> numbers{1, 2};
  std::vector<Outlet> outlets;

  float Alpha() const { return alpha_; }

 private:
  float alpha_ = 1;
};

// Adds one field of its own to Sample's.
class Derived : public Sample {
  KEEL_COMPONENT(Derived, Sample)

 public:
  static void DescribeFields(engine::FieldList& fields);
  std::int32_t extra = 0;
};

// Declares nothing: its fields are exactly Sample's.
class Plain : public Sample {
  KEEL_COMPONENT(Plain, Sample)
};

// Records what its wake callback saw, to check that fields and references are set before wake.
class Watcher : public engine::Component {
  KEEL_COMPONENT(Watcher, engine::Component)
  static void DescribeFields(engine::FieldList& fields);  // private: the registry still finds it

 public:
  static inline std::shared_ptr<Journal> journal;

  std::string label;
  engine::Ref<engine::Node> target;
  engine::Ref<Watcher> peer;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

// Cannot be made from data.
class Abstract : public engine::Component {
  KEEL_COMPONENT(Abstract, engine::Component)

 public:
  virtual void Act() = 0;
};

// Puts the sample types into the registry, so that files can name them before C++ does.
void RegisterSampleTypes();

}  // namespace keel::test
