/*
 * Runs Lua scripts against live UI components and checks what passes through the bindings in both
 * directions. A test builds its nodes, publishes a component as a Lua global, and runs a script
 * that subscribes to it or calls it. The results are read back from a Lua table through Show, or
 * from the component's own fields. The global has to be set before the script that names it runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClientLuaTest.h"
#include "client/ui/ButtonGroupCom.h"
#include "client/ui/EventTriggerListener.h"
#include "client/ui/TickCom.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/PointerDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace keel::test {
namespace {

using PointerBindingsTest = ClientLuaTest;

TEST_F(PointerBindingsTest, ScriptsReadThePointerEventThroughAnEventTrigger) {
  engine::Node& canvas = world().CreateRectNode("canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::GraphicRaycaster>();
  engine::Node& node = world().CreateRectNode("pad", &canvas);
  node.AddComponent<engine::Image>();
  node.GetRect()->SetSizeDelta({100, 100});
  node.GetTransform().SetPosition({100, 100, 0});
  // The listener is published as its base type, so the script works through what
  // engine::EventTrigger offers.
  lua->SetGlobal("trigger", static_cast<engine::EventTrigger*>(node.AddComponent<EventTriggerListener>()));
  Run(R"(
    seen = {}
    local Type = engine.EventSystems.EventTrigger.EventTriggerType
    trigger:AddListener(Type.PointerDown, function(e)
      seen[#seen + 1] = string.format("down %d,%d %s", e.position.x, e.position.y, e.pointerCurrentRaycast.gameObject.name)
    end)
    trigger:AddListener(Type.Drag, function(e)
      seen[#seen + 1] = string.format("drag %d %s", e.delta.y, tostring(e.dragging))
    end)
  )");
  engine::PointerDriver pointer(world());
  // The move from y 100 to y 130 arrives as one Drag event, hence a single entry with delta 30.
  pointer.Drag({100, 100}, {100, 130}, 1, kFrameDelta);
  EXPECT_EQ(Show("seen"), R"({[1]="down 100,100 pad",[2]="drag 30 true"})");
}

TEST_F(PointerBindingsTest, ScriptsDriveTheButtonGroupAndTheTickBox) {
  auto* tick = world().CreateRectNode("tick").AddComponent<TickCom>();
  lua->SetGlobal("tick", tick);
  Run(R"(
    calls = {}
    tick.funBI = function(on, index) calls[#calls + 1] = tostring(on) .. " " .. index end
    tick:SetTrueIndex(true, 3)
    tick:SetValue(false, true)
  )");
  // SetTrueIndex leaves no entry of its own; the one call comes from SetValue and carries the
  // index 3 stored before it.
  EXPECT_EQ(Show("calls"), R"({[1]="false 3"})");
  auto* group = world().CreateRectNode("group").AddComponent<ButtonGroupCom>();
  lua->SetGlobal("group", group);
  Run("group.AllowExchangeOff = true; group:SetIndex(2)");
  EXPECT_EQ(group->cur_index, 2);
  EXPECT_TRUE(group->AllowExchangeOff);
  // The group has no buttons: SetIndex still stores 2, and the script sees the choice list as an
  // empty table.
  EXPECT_EQ(Show("group.choose_list"), "{}");
}

}  // namespace
}  // namespace keel::test
