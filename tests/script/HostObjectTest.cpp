/*
 * Checks how C++ objects appear to Lua scripts through the bridge and how they come back to C++.
 * The fixture binds the engine classes and a few small records, then opens the state; the tests
 * put C++ values into Lua globals, evaluate script expressions and compare the printed text or the
 * value read back. Two lifetimes are at stake: engine objects belong to the world and can be
 * destroyed while a script still holds them, whereas plain records are either shared with the
 * script through a shared_ptr or borrowed through a raw pointer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "BridgeTest.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Transform.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script::testing {
namespace {

using base::LogLevel;
using engine::Node;

// Shape is Square's second base, so a Square* and its Shape* differ in address: conversions that skip
// the adjustment read the wrong memory.
struct Tag {
  // The vtable pointer and the int give Tag storage of its own, so the Shape part of a Square
  // starts at a nonzero offset.
  virtual ~Tag() = default;
  int tag = 7;
};
struct Shape {
  virtual ~Shape() = default;
  virtual double Area() const { return 0; }
  std::string label = "shape";
};
struct Square : Tag, Shape {
  explicit Square(double side) : side(side) {}
  double Area() const override { return side * side; }
  double side;
};
// No Class call in SetUp names this type, so returning one takes the path for a record without a
// bound class.
struct Unbound {};

// Registered as a component type but never bound to scripts, so its userdata has to fall back to a
// bound base class.
class Spinner : public engine::Component {
  KEEL_COMPONENT(Spinner, engine::Component)
};
KEEL_REGISTER_COMPONENT(Spinner, "test.Spinner")

struct Geometry {
  static double AreaOf(const Shape& shape) { return shape.Area(); }
  // A pointer parameter can take nil as nullptr; the reference in AreaOf needs a real object.
  static bool IsMissing(const Shape* shape) { return shape == nullptr; }
  static std::string Share(std::shared_ptr<Shape> shape) { return shape ? shape->label : "none"; }
  // The static local outlives the call, so the nil a script gets from this comes from the missing
  // binding and not from a null pointer.
  static Unbound* MakeUnbound() {
    static Unbound unbound;
    return &unbound;
  }
};

class HostObjectTest : public BridgeTest {
 protected:
  void SetUp() override {
    RegisterEngineBindings(binder);
    Class<Shape>(binder, "geo.Shape").Method("Area", &Shape::Area).Field("label", &Shape::label);
    // Base<Shape> is what lets a Square answer to Area and label, and pass where a Shape is
    // expected.
    Class<Square>(binder, "geo.Square").Base<Shape>().Field("side", &Square::side).Constructor<double>();
    // SideOf asks for the derived class, so a plain Shape must be refused. Parent takes a
    // reference and a pointer, so one function shows both treatments of a destroyed node.
    Class<Geometry>(binder, "geo.Geometry")
        .StaticFunction("AreaOf", &Geometry::AreaOf)
        .StaticFunction("IsMissing", &Geometry::IsMissing)
        .StaticFunction("SideOf", [](const Square& square) { return square.side; })
        .StaticFunction("Share", &Geometry::Share)
        .StaticFunction("MakeUnbound", &Geometry::MakeUnbound)
        .StaticFunction("Parent", [](Node& child, Node* parent) { child.SetParent(parent); });
    Open();
  }
};

// One node goes in as a pointer, as a Ref and as a base pointer, and all three must give the same
// userdata. Component and Object are the static types on purpose: the class shown has to come from
// the object itself.
TEST_F(HostObjectTest, AnEngineObjectHasOneUserdataOfItsMostDerivedBoundClass) {
  Node& root = world().CreateNode("root");
  lua->SetGlobal("asNode", &root);
  lua->SetGlobal("asRef", engine::Ref<Node>(root));
  lua->SetGlobal("asObject", static_cast<engine::Object*>(&root));
  lua->SetGlobal("transform", static_cast<engine::Component*>(&root.GetTransform()));
  lua->SetGlobal("spinner", root.AddComponent<Spinner>());

  EXPECT_EQ(Show("rawequal(asNode, asRef) and rawequal(asNode, asObject)"), "true");
  EXPECT_EQ(Show("asObject.childCount"), "0");
  EXPECT_EQ(Show("tostring(asObject)"), "\"engine.Node: root\"");
  EXPECT_EQ(Show("tostring(transform)"), "\"engine.Transform: root\"");
  EXPECT_EQ(Show("rawequal(asNode.transform, transform)"), "true");
  EXPECT_EQ(Show("rawequal(asNode:GetComponent('Transform'), transform)"), "true");
  EXPECT_EQ(Show("transform.node.name"), "\"root\"");
  // Of no bound class: the nearest one the bridge knows for certain.
  EXPECT_EQ(Show("tostring(spinner)"), "\"engine.Object: root\"");
  // Read back crosswise: the global set from a Ref as a pointer, and the one set from a pointer as
  // a Ref.
  EXPECT_EQ(lua->GetGlobal<Node*>("asRef"), &root);
  EXPECT_EQ(lua->GetGlobal<engine::Ref<Node>>("asNode").Get(), &root);
}

TEST_F(HostObjectTest, DestroyedEngineObjectsReadAsNullAndTheirUseIsLogged) {
  Node& root = world().CreateNode("root");
  Node& child = world().CreateNode("child", &root);
  const engine::Ref<Node> kept(child);
  lua->SetGlobal("child", &child);
  lua->SetGlobal("root", &root);
  // Fetched while the node is alive, so the script also holds a component that goes down with its
  // node.
  Run("transform = child.transform");

  world().Destroy(child);
  EXPECT_EQ(Show("IsNull(child)"), "false") << "a deferred destroy leaves the object until the frame ends";
  Step();
  EXPECT_EQ(Show("IsNull(child)"), "true");
  EXPECT_EQ(Show("IsNull(transform)"), "true");
  EXPECT_EQ(Show("IsNull(root)"), "false");
  EXPECT_EQ(Show("tostring(child)"), "\"engine.Node: destroyed\"");

  EXPECT_EQ(Show("child:SetActive(false)"), "nil");
  // The message names the member by the class it is bound on and the object by its own class,
  // which is why name below is reported as engine.Object.name on an engine.Node.
  EXPECT_TRUE(Logged(LogLevel::Error, "engine.Node.SetActive used on a destroyed engine.Node"));
  EXPECT_EQ(Show("child.name"), "nil");
  EXPECT_TRUE(Logged(LogLevel::Error, "engine.Object.name used on a destroyed engine.Node"));
  Run("child.name = 'renamed'");
  EXPECT_EQ(Show("transform.node"), "nil");
  EXPECT_TRUE(Logged(LogLevel::Error, "engine.Component.node used on a destroyed engine.Transform"));

  // As an argument a destroyed object is a null pointer, and no object for a reference.
  Node& other = world().CreateNode("other");
  lua->SetGlobal("other", &other);
  Run("geo.Geometry.Parent(other, child)");
  EXPECT_EQ(other.Parent(), nullptr);
  EXPECT_EQ(Show("geo.Geometry.Parent(child, other)"),
            "error: test:1: bad argument #1 to 'geo.Geometry.Parent' (engine.Node expected, got destroyed "
            "engine.Node)");

  // A Ref taken before the destroy gives plain nil when it is set now, not a destroyed userdata.
  lua->SetGlobal("again", kept);
  EXPECT_EQ(Show("again"), "nil");
}

TEST_F(HostObjectTest, SharedRecordsLiveWhileTheScriptHoldsThem) {
  auto square = std::make_shared<Square>(2);
  const std::weak_ptr<Square> watch = square;
  lua->SetGlobal("a", square);
  lua->SetGlobal("b", square);
  // The Shape pointer holds a different address from the Square pointer, so finding the same
  // userdata takes more than comparing the raw addresses passed in.
  lua->SetGlobal("asShape", std::shared_ptr<Shape>(square));
  EXPECT_EQ(Show("rawequal(a, b) and rawequal(a, asShape)"), "true");
  EXPECT_EQ(Show("a:Area()"), "4");
  EXPECT_EQ(lua->GetGlobal<std::shared_ptr<Square>>("a"), square);

  // From here on the script is the only owner.
  square.reset();
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(Show("a.side"), "2");
  // The three globals are one userdata, so all of them must be cleared before the collector can
  // release the square.
  Run("a, b, asShape = nil, nil, nil collectgarbage() collectgarbage()");
  EXPECT_TRUE(watch.expired());
}

TEST_F(HostObjectTest, RecordsConvertAlongTheirBaseChain) {
  EXPECT_EQ(Show("geo.Geometry.AreaOf(geo.Square(3))"), "9");
  EXPECT_EQ(Show("geo.Square(3).label"), "\"shape\"");
  // A record constructed by a script is shared from the start, so it can also be handed over as a
  // shared_ptr to its base.
  EXPECT_EQ(Show("geo.Geometry.Share(geo.Square(3))"), "\"shape\"");
  EXPECT_EQ(Show("geo.Geometry.IsMissing(nil)"), "true");
  Run("sq = geo.Square(1) sq.label = 'relabelled'");
  EXPECT_EQ(lua->GetGlobal<Shape*>("sq")->label, "relabelled");
  EXPECT_EQ(lua->GetGlobal<std::shared_ptr<Shape>>("sq")->label, "relabelled");

  lua->SetGlobal("shape", std::make_shared<Shape>());
  // Reading a field the class does not have gives nil and no error.
  EXPECT_EQ(Show("shape.side"), "nil");
  EXPECT_EQ(Show("geo.Geometry.AreaOf({})"),
            "error: test:1: bad argument #1 to 'geo.Geometry.AreaOf' (geo.Shape expected, got table)");
  EXPECT_EQ(Show("geo.Geometry.SideOf(shape)"),
            "error: test:1: bad argument #1 to 'geo.Geometry.SideOf' (geo.Square expected, got geo.Shape)");
  // Called with a dot, so the table takes the place of self and the message speaks of a bad self,
  // not of argument #1.
  EXPECT_EQ(Show("shape.Area({})"),
            "error: test:1: bad self for 'geo.Shape.Area' (geo.Shape expected, got table)");
  EXPECT_EQ(Show("geo.Geometry.MakeUnbound()"), "nil");
  EXPECT_TRUE(Logged(LogLevel::Error, "no bound class for the record type"));
}

TEST_F(HostObjectTest, BorrowedRecordsLastOnlyForTheCallTheyArePassedTo) {
  Run("function keep(s) saved = s return s.side end");
  // The script function becomes a C++ callable. The raw pointer passed to it is lent for that
  // call, so the copy the script saves reads as null afterwards.
  const auto keep = lua->GetGlobal<std::function<double(Square*)>>("keep");
  Square onStack(5);
  EXPECT_EQ(keep(&onStack), 5);
  EXPECT_EQ(Show("IsNull(saved)"), "true");
  EXPECT_EQ(Show("saved:Area()"), "nil");
  EXPECT_TRUE(Logged(LogLevel::Error, "geo.Shape.Area used on a destroyed geo.Square"));

  // A record the script already shares is the same userdata, and stays.
  auto shared = std::make_shared<Square>(6);
  lua->SetGlobal("shared", shared);
  // The raw pointer leads to the existing shared userdata, so the end of the call does not
  // invalidate it: 6 * 6 = 36.
  EXPECT_EQ(keep(shared.get()), 6);
  EXPECT_EQ(Show("rawequal(saved, shared) and saved:Area()"), "36");

  // Borrowed outside a call it stays borrowed until C++ shares it.
  Square singleton(7);
  lua->SetGlobal("borrowed", &singleton);
  // A shared_ptr needs an owner, and a borrowed record has none to offer. The message names the
  // parameter's class, geo.Shape, although the object is a Square.
  EXPECT_EQ(Show("geo.Geometry.Share(borrowed)"),
            "error: test:1: bad argument #1 to 'geo.Geometry.Share' (geo.Shape is borrowed from C++ and "
            "cannot be shared)");
  auto owned = std::make_shared<Square>(8);
  // The same userdata starts as borrowed and gains an owner on the next line, so both names still
  // work after owned lets go: 8 * 8 = 64.
  lua->SetGlobal("first", owned.get());
  lua->SetGlobal("second", owned);
  const std::weak_ptr<Square> watch = owned;
  owned.reset();
  EXPECT_EQ(Show("rawequal(first, second) and first:Area()"), "64");
  EXPECT_FALSE(watch.expired());
}

}  // namespace
}  // namespace script::testing
