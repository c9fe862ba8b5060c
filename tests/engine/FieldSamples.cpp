/*
 * Registers the sample components and binds their members to the keys that JSON files use. The
 * field tests read and write through these lists, while Watcher appends its callbacks to a shared
 * journal so that tests can compare their order and what was set at the time.
 */
#include "FieldSamples.h"

#include "engine/Node.h"
#include "engine/Transform.h"

namespace keel::test {

KEEL_REGISTER_COMPONENT(Sample, "keel.test.Sample");
KEEL_REGISTER_COMPONENT(Derived, "keel.test.Derived");
KEEL_REGISTER_COMPONENT(Plain, "keel.test.Plain");
KEEL_REGISTER_COMPONENT(Watcher, "keel.test.Watcher");
KEEL_REGISTER_COMPONENT(Abstract, "keel.test.Abstract");

void RegisterSampleTypes() {
  Sample::StaticType();
  Derived::StaticType();
  Plain::StaticType();
  Watcher::StaticType();
  Abstract::StaticType();
}

void Outlet::DescribeFields(engine::RecordFields<Outlet>& fields) {
  fields.Add("Name", &Outlet::Name)
      .Add("ComponentType", &Outlet::ComponentType)
      .Add("Object", &Outlet::Object);
}

// The strings are the keys in the files and need not match the member: "alpha" reaches the private
// alpha_, which a member function may name.
void Sample::DescribeFields(engine::FieldList& fields) {
  fields.Add("flag", &Sample::flag)
      .Add("i32", &Sample::i32)
      .Add("i64", &Sample::i64)
      .Add("u32", &Sample::u32)
      .Add("u64", &Sample::u64)
      .Add("f32", &Sample::f32)
      .Add("f64", &Sample::f64)
      .Add("text", &Sample::text)
      .Add("mode", &Sample::mode)
      .Add("v2", &Sample::v2)
      .Add("v3", &Sample::v3)
      .Add("v4", &Sample::v4)
      .Add("rotation", &Sample::rotation)
      .Add("color", &Sample::color)
      .Add("rect", &Sample::rect)
      .Add("node", &Sample::node)
      .Add("other", &Sample::other)
      .Add("transform", &Sample::transform)
      .Add("numbers", &Sample::numbers)
      .Add("outlets", &Sample::outlets)
      .Add("alpha", &Sample::alpha_);
}

// Lists its own field alone; the base's fields come before it in the finished type list.
void Derived::DescribeFields(engine::FieldList& fields) {
  fields.Add("extra", &Derived::extra);
}

void Watcher::DescribeFields(engine::FieldList& fields) {
  fields.Add("label", &Watcher::label).Add("target", &Watcher::target).Add("peer", &Watcher::peer);
}

// A null reference is written as "null" instead of being followed, so a watcher labelled "a" with
// nothing set records "a:wake target=null peer=null". Without a journal nothing is recorded.
void Watcher::OnWake() {
  if (!journal) return;
  journal->push_back(label + ":wake target=" + (target ? target->Name() : "null") +
                     " peer=" + (peer ? peer->label : "null"));
}

void Watcher::OnEnable() {
  if (journal) journal->push_back(label + ":enable");
}

void Watcher::OnDestroy() {
  if (journal) journal->push_back(label + ":destroy");
}

}  // namespace keel::test
