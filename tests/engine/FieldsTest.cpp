/*
 * Checks that component fields are read from JSON, reported when wrong, and written back without
 * loss. The fixture's Read parses a text, hands it to the type's field list and answers the number
 * of problems; Write goes the other way and returns the text. Both translate object references
 * through the shared `ids` map, so a test must fill it before it reads or writes a reference that
 * should resolve. The table tests run each case on a newly added component, so values left by one
 * case cannot hide a failure in the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <functional>
#include <map>
#include <string>

#include "EngineFixture.h"
#include "FieldSamples.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Transform.h"

namespace keel::test {
namespace {

using base::LogLevel;
using ::testing::ElementsAre;

// Keeps the order of the entries, so comparing two results checks the order of the fields as well
// as their names.
std::vector<std::string> FieldNames(const engine::ComponentType& type) {
  std::vector<std::string> names;
  for (const auto& entry : type.fields->Entries()) names.push_back(entry.name);
  return names;
}

class FieldsTest : public EngineTest {
 protected:
  // The sample is added to the node made just before it. Members are initialised in the order they
  // are declared, so `holder` must stay declared above `sample`.
  FieldsTest() : holder(world().CreateNode("holder")), sample(*holder.AddComponent<Sample>()) {}

  // Reads a JSON object of fields into the component; ids resolve through `ids`. Answers the number of
  // problems the reader reported.
  size_t Read(engine::Component& component, const std::string& json) {
    // The parse check sets malformed test JSON apart from problems that the field reader finds,
    // which are what the answer counts.
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    EXPECT_FALSE(doc.HasParseError()) << json;
    // The lookup answers null for an id the map does not hold, and the reader then reports a
    // broken reference.
    engine::FieldReader reader("test.json", [this](std::int64_t id) -> engine::Object* {
      auto it = ids.find(id);
      return it == ids.end() ? nullptr : it->second;
    });
    // The owner's type and node names go into the messages, giving texts such as "Sample.flag of
    // node 'holder'", so they are set before the read.
    reader.SetOwner(component.GetType().name, component.GetNode().Name());
    component.GetType().fields->Read(component, doc, reader);
    return reader.ProblemCount();
  }

  // Writes the component's fields as compact JSON. The map goes from id to object, so finding the
  // id of an object means walking through it; an object that is not there gets 0, which stands for
  // no id.
  std::string Write(const engine::Component& component) {
    rapidjson::Document doc;
    // Values are allocated from the document that will hold them, so they live as long as it does
    // and can be printed after the writer has finished.
    engine::FieldWriter writer("test.json", doc.GetAllocator(), [this](const engine::Object& object) {
      for (const auto& [id, known] : ids) {
        if (known == &object) return id;
      }
      return std::int64_t{0};
    });
    writer.SetOwner(component.GetType().name, component.GetNode().Name());
    component.GetType().fields->Write(component, doc, writer);
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> out(text);
    doc.Accept(out);
    return text.GetString();
  }

  engine::Node& holder;
  Sample& sample;
  // Both lambdas look here at the moment of the call, so a test may replace the map between reads.
  std::map<std::int64_t, engine::Object*> ids;
};

TEST_F(FieldsTest, EveryKindReadsItsAcceptedForms) {
  struct Case {
    std::string json;
    std::function<void(const Sample&)> check;
  };
  // Several numbers sit at the edge of their type. -9007199254740993 is one past 2^53 in size,
  // which a double cannot hold, so it would come back changed if 64-bit integers passed through
  // floating point; 18446744073709551615 does not fit a signed 64-bit integer.
  const std::vector<Case> cases = {
      {R"({"flag": true})", [](const Sample& s) { EXPECT_TRUE(s.flag); }},
      {R"({"i32": -2147483648})", [](const Sample& s) { EXPECT_EQ(s.i32, INT32_MIN); }},
      {R"({"i64": -9007199254740993})", [](const Sample& s) { EXPECT_EQ(s.i64, -9007199254740993LL); }},
      {R"({"u32": 4294967295})", [](const Sample& s) { EXPECT_EQ(s.u32, UINT32_MAX); }},
      {R"({"u64": 18446744073709551615})", [](const Sample& s) { EXPECT_EQ(s.u64, UINT64_MAX); }},
      {R"({"f32": 2})", [](const Sample& s) { EXPECT_EQ(s.f32, 2.0f); }},
      {R"({"f64": 0.1})", [](const Sample& s) { EXPECT_EQ(s.f64, 0.1); }},
      {R"({"text": "h\u00e9llo"})", [](const Sample& s) { EXPECT_EQ(s.text, "h\xC3\xA9llo"); }},
      {R"({"mode": 7})", [](const Sample& s) { EXPECT_EQ(s.mode, Mode::Auto); }},
      {R"({"v2": [1, 2]})",
       [](const Sample& s) {
         EXPECT_EQ(s.v2, (engine::Vector2{1, 2}));
       }},
      {R"({"v3": [1, 2, 3]})",
       [](const Sample& s) {
         EXPECT_EQ(s.v3, (engine::Vector3{1, 2, 3}));
       }},
      {R"({"v4": [1, 2, 3, 4]})",
       [](const Sample& s) {
         EXPECT_EQ(s.v4, (engine::Vector4{1, 2, 3, 4}));
       }},
      {R"({"rotation": [0, 0, 90]})",
       [](const Sample& s) {
         // Three numbers are Euler angles in degrees, while the four of the next case are the
         // quaternion's own components.
         EXPECT_TRUE(engine::ApproxEqual(s.rotation, engine::Quaternion::AngleAxis(90, {0, 0, 1})));
       }},
      {R"({"rotation": [0, 0, 2, 0]})",
       [](const Sample& s) {
         // The given quaternion has length 2, so dividing by it turns [0, 0, 2, 0] into [0, 0, 1,
         // 0].
         EXPECT_EQ(s.rotation, (engine::Quaternion{0, 0, 1, 0})) << "normalised";
       }},
      {R"({"color": [1, 0, 0]})", [](const Sample& s) { EXPECT_EQ(s.color, engine::Color::Red()); }},
      {R"({"color": "#00FF0080"})",
       [](const Sample& s) {
         // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502. The
         // comparison is approximate because of that division.
         EXPECT_TRUE(engine::ApproxEqual(s.color, {0, 1, 0, 128 / 255.0f}));
       }},
      {R"({"rect": [1, 2, 3, 4]})",
       [](const Sample& s) {
         EXPECT_EQ(s.rect, (engine::Rect{1, 2, 3, 4}));
       }},
      {R"({"numbers": []})", [](const Sample& s) { EXPECT_TRUE(s.numbers.empty()); }},
      {R"({"alpha": 0.25})", [](const Sample& s) { EXPECT_EQ(s.Alpha(), 0.25f) << "a private member"; }},
      {R"({"outlets": [{"Name": "a", "ComponentType": "engine.Transform"}, {}]})",
       [](const Sample& s) {
         ASSERT_EQ(s.outlets.size(), 2u);
         EXPECT_EQ(s.outlets[0].Name, "a");
         EXPECT_EQ(s.outlets[0].ComponentType, "engine.Transform");
         // The second record is an empty object, which is accepted and still adds an element to
         // the list.
         EXPECT_EQ(s.outlets[1].Name, "") << "record members left out keep their defaults";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Sample& fresh = *holder.AddComponent<Sample>();
    EXPECT_EQ(Read(fresh, c.json), 0u);
    c.check(fresh);
  }
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(FieldsTest, RejectedValuesAreLoggedWithTypeFieldAndNodeAndKeepTheDefault) {
  struct Case {
    std::string json;
    std::string logged;
    std::function<void(const Sample&)> check;
  };
  // Each text holds exactly one mistake, since the loop expects a count of 1. 2147483648 is one
  // above the largest int32, and 40000 is above 32767, the top of the int16 under Mode. A
  // reference must be an object with a usable id, so both a bare 3 and an id of 0 are refused.
  const std::vector<Case> cases = {
      {R"({"flag": 1})", "Sample.flag of node 'holder': expected true or false, got the integer 1",
       [](const Sample& s) { EXPECT_FALSE(s.flag); }},
      {R"({"i32": 2147483648})", "Sample.i32", [](const Sample& s) { EXPECT_EQ(s.i32, 7); }},
      {R"({"i32": 1.5})",
       "Sample.i32 of node 'holder': expected an integer in [-2147483648, 2147483647], got the number 1.5",
       [](const Sample& s) { EXPECT_EQ(s.i32, 7); }},
      {R"({"u32": -1})", "Sample.u32", [](const Sample& s) { EXPECT_EQ(s.u32, 0u); }},
      {R"({"mode": 40000})", "Sample.mode", [](const Sample& s) { EXPECT_EQ(s.mode, Mode::Off); }},
      {R"({"f32": "1"})", "Sample.f32 of node 'holder': expected a number, got a string, skipped",
       [](const Sample& s) { EXPECT_EQ(s.f32, 0.5f); }},
      {R"({"text": null})", "Sample.text", [](const Sample& s) { EXPECT_EQ(s.text, "default"); }},
      {R"({"v3": [1, 2]})", "Sample.v3 of node 'holder': expected an array of 3 numbers, got an array of 2",
       [](const Sample& s) { EXPECT_EQ(s.v3, engine::Vector3{}); }},
      {R"({"v2": [1, "x"]})", "Sample.v2", [](const Sample& s) { EXPECT_EQ(s.v2, engine::Vector2{}); }},
      {R"({"rotation": [1, 2]})", "Sample.rotation",
       [](const Sample& s) { EXPECT_EQ(s.rotation, engine::Quaternion{}); }},
      {R"({"color": "#GG0000"})", "Sample.color",
       [](const Sample& s) { EXPECT_EQ(s.color, engine::Color::White()); }},
      {R"({"node": 3})", "Sample.node", [](const Sample& s) { EXPECT_TRUE(s.node.IsNull()); }},
      {R"({"node": {"ref": 0}})", "Sample.node", [](const Sample& s) { EXPECT_TRUE(s.node.IsNull()); }},
      {R"({"numbers": [1, "two", 3]})", "Sample.numbers[1] of node 'holder'",
       [](const Sample& s) {
         // The 1 and 2 here are the member's initial list, not the good elements of the input. One
         // bad element rejects the list as a whole, so 1 and 3 are not taken either.
         EXPECT_THAT(s.numbers, ElementsAre(1, 2)) << "the whole list keeps its value";
       }},
      {R"({"outlets": [{"Name": "a"}, {"Name": 5}]})", "Sample.outlets[1].Name of node 'holder'",
       [](const Sample& s) {
         // Records behave differently from plain lists: both elements are made, and only the wrong
         // Name in the second stays at its default.
         ASSERT_EQ(s.outlets.size(), 2u) << "a record skips only its bad member";
         EXPECT_EQ(s.outlets[1].Name, "");
       }},
      {R"({"outlets": [{"Nmae": "a"}]})", "Sample.outlets[0].Nmae of node 'holder': unknown field",
       [](const Sample& s) { EXPECT_EQ(s.outlets.size(), 1u); }},
      {R"({"colour": [1, 1, 1]})", "Sample.colour of node 'holder': unknown field, skipped",
       [](const Sample& s) { EXPECT_EQ(s.color, engine::Color::White()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // An earlier case's message must not satisfy this one's check.
    log().Clear();
    Sample& fresh = *holder.AddComponent<Sample>();
    EXPECT_EQ(Read(fresh, c.json), 1u);
    EXPECT_TRUE(Logged(LogLevel::Error, "test.json: " + c.logged));
    c.check(fresh);
  }
}

TEST_F(FieldsTest, OneBadFieldDoesNotStopTheOthers) {
  // The unknown key and the wrongly typed text are the two problems. The good flag comes after
  // both, which shows that reading carries on past them.
  EXPECT_EQ(Read(sample, R"({"i32": 3, "bogus": 1, "text": 5, "flag": true})"), 2u);
  EXPECT_EQ(sample.i32, 3);
  EXPECT_TRUE(sample.flag);
  EXPECT_EQ(sample.text, "default");
  EXPECT_EQ(sample.f32, 0.5f) << "fields the file leaves out keep the component's default";
}

TEST_F(FieldsTest, ATypesListStartsWithItsBasesFields) {
  const std::vector<std::string> base = FieldNames(Sample::StaticType());
  std::vector<std::string> derived = base;
  derived.push_back("extra");
  EXPECT_EQ(FieldNames(Derived::StaticType()), derived);
  EXPECT_EQ(FieldNames(Plain::StaticType()), base) << "a type without DescribeFields of its own";
  // Transform describes no serialised fields, so its list exists but is empty.
  EXPECT_TRUE(FieldNames(engine::Transform::StaticType()).empty());

  Derived& d = *holder.AddComponent<Derived>();
  // One read fills a field from the derived type and one from its base, so both go through the
  // same list.
  EXPECT_EQ(Read(d, R"({"extra": 4, "i32": 9})"), 0u);
  EXPECT_EQ(d.extra, 4);
  EXPECT_EQ(d.i32, 9);
}

TEST_F(FieldsTest, ReferencesResolveByLocalIdAndAdaptToTheExpectedKind) {
  engine::Node& a = world().CreateNode("a");
  Sample& aSample = *a.AddComponent<Sample>();
  Watcher& aWatcher = *a.AddComponent<Watcher>();
  // The node and two of its components have ids, but its transform has none and can be reached
  // only through the node.
  ids = {{1, &a}, {2, &aSample}, {3, &aWatcher}};

  struct Case {
    std::string json;
    std::string logged;  // empty when the reference resolves
    std::function<void(const Sample&)> check;
  };
  // The field's type decides what an id turns into. A node field given a component takes that
  // component's node, and a component field given a node takes the matching component on it. There
  // is no step from one component to its sibling: id 3 is a Watcher, so it is refused for `other`
  // although the same node holds a Sample.
  const std::vector<Case> cases = {
      {R"({"node": {"ref": 1}})", "", [&](const Sample& s) { EXPECT_EQ(s.node.Get(), &a); }},
      {R"({"node": {"ref": 3}})", "",
       [&](const Sample& s) { EXPECT_EQ(s.node.Get(), &a) << "a component's node"; }},
      {R"({"other": {"ref": 1}})", "",
       [&](const Sample& s) { EXPECT_EQ(s.other.Get(), &aSample) << "the node's component of the type"; }},
      {R"({"other": {"ref": 2}})", "", [&](const Sample& s) { EXPECT_EQ(s.other.Get(), &aSample); }},
      {R"({"transform": {"ref": 1}})", "",
       [&](const Sample& s) { EXPECT_EQ(s.transform.Get(), &a.GetTransform()); }},
      {R"({"outlets": [{"Object": {"ref": 3}}, {"Object": {"ref": 1}}]})", "",
       [&](const Sample& s) {
         // This member accepts any object, so the ids give the watcher and the node themselves,
         // with no conversion.
         ASSERT_EQ(s.outlets.size(), 2u);
         EXPECT_EQ(s.outlets[0].Object.Get(), &aWatcher);
         EXPECT_EQ(s.outlets[1].Object.Get(), &a);
       }},
      {R"({"other": {"ref": 3}})", "Sample.other of node 'holder': the object with id 3 is not a Sample",
       [](const Sample& s) { EXPECT_TRUE(s.other.IsNull()); }},
      {R"({"node": {"ref": 99}})",
       "Sample.node of node 'holder': broken reference: no node or component has the id 99",
       [](const Sample& s) { EXPECT_TRUE(s.node.IsNull()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    log().Clear();
    Sample& fresh = *holder.AddComponent<Sample>();
    EXPECT_EQ(Read(fresh, c.json), c.logged.empty() ? 0u : 1u);
    if (!c.logged.empty()) {
      EXPECT_TRUE(Logged(LogLevel::Error, c.logged));
    }
    c.check(fresh);
  }

  // The field is set first, so that an ignored null would leave it pointing at the node and fail
  // the check. Unlike null for a text field, this is not a problem.
  sample.node = &a;
  EXPECT_EQ(Read(sample, R"({"node": null})"), 0u);
  EXPECT_TRUE(sample.node.IsNull()) << "null clears a reference";
}

TEST_F(FieldsTest, WrittenFieldsReadBackToTheSameValues) {
  engine::Node& a = world().CreateNode("a");
  engine::Node& outside = world().CreateNode("outside");
  // The second node is left out on purpose, for the check at the end of the test.
  ids = {{1, &a}, {2, &sample}};
  // Values differ from the defaults, so a field that was skipped on the way would show in the
  // copy. The 64-bit extremes and 1.0 / 3 would lose digits if they were written with too little
  // precision, and the text needs both escaping and multi-byte UTF-8.
  sample.flag = true;
  sample.i32 = -3;
  sample.i64 = INT64_MIN;
  sample.u64 = UINT64_MAX;
  sample.f32 = 0.1f;
  sample.f64 = 1.0 / 3;
  sample.text = "quote \" and \xE4\xB8\xAD";
  sample.mode = Mode::Auto;
  sample.v2 = {1.5f, -2};
  sample.v3 = {1, 2, 3};
  sample.v4 = {4, 3, 2, 1};
  sample.rotation = engine::Quaternion::Euler({10, 20, 30});
  sample.color = {0.25f, 0.5f, 0.75f, 0.1f};
  sample.rect = {1, 2, 30, 40};
  sample.node = &a;
  sample.other = &sample;
  sample.transform = &a.GetTransform();
  sample.numbers = {5, 6, 7};
  sample.outlets = {{"title", "engine.Transform", engine::Ref<engine::Object>(&a)}, {"self", "", &sample}};

  const std::string json = Write(sample);
  // Widened to a double, 0.1f would print as 0.10000000149011612. The comma in the expected text
  // makes sure that the number ends right after 0.1.
  EXPECT_THAT(json, ::testing::HasSubstr(R"("f32":0.1,)")) << "floats are written in their shortest form";
  // The transform has no entry in the map, so its node's id 1 is written; reading it back into a
  // transform field leads from the node to the transform again.
  EXPECT_THAT(json, ::testing::HasSubstr(R"("transform":{"ref":1})")) << "a transform goes by its node's id";

  Sample& copy = *holder.AddComponent<Sample>();
  EXPECT_EQ(Read(copy, json), 0u);
  EXPECT_EQ(copy.flag, sample.flag);
  EXPECT_EQ(copy.i32, sample.i32);
  EXPECT_EQ(copy.i64, sample.i64);
  EXPECT_EQ(copy.u64, sample.u64);
  EXPECT_EQ(copy.f32, sample.f32);
  EXPECT_EQ(copy.f64, sample.f64);
  EXPECT_EQ(copy.text, sample.text);
  EXPECT_EQ(copy.mode, sample.mode);
  EXPECT_EQ(copy.v2, sample.v2);
  EXPECT_EQ(copy.v3, sample.v3);
  EXPECT_EQ(copy.v4, sample.v4);
  EXPECT_EQ(copy.rotation, sample.rotation);
  EXPECT_EQ(copy.color, sample.color);
  EXPECT_EQ(copy.rect, sample.rect);
  EXPECT_EQ(copy.node.Get(), &a);
  // The reference still names the original sample, because ids resolve to the registered object
  // and not to the component being filled.
  EXPECT_EQ(copy.other.Get(), &sample);
  EXPECT_EQ(copy.transform.Get(), &a.GetTransform());
  EXPECT_EQ(copy.numbers, sample.numbers);
  ASSERT_EQ(copy.outlets.size(), 2u);
  EXPECT_EQ(copy.outlets[0].Name, "title");
  EXPECT_EQ(copy.outlets[0].Object.Get(), &a);
  EXPECT_EQ(copy.outlets[1].Object.Get(), &sample);

  // This node has no id, so the lookup answers 0 and the field becomes null. The lost reference is
  // logged as a warning rather than an error.
  sample.node = &outside;
  EXPECT_THAT(Write(sample), ::testing::HasSubstr(R"("node":null)"));
  EXPECT_TRUE(Logged(LogLevel::Warning, "Sample.node of node 'holder': the reference points outside"));
}

}  // namespace
}  // namespace keel::test
