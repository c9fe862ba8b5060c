/*
 * Feeds small pieces of scene JSON to client components and checks what their fields hold
 * afterwards. The fixture's Read parses the text, takes the field table from the component's type
 * and lets it fill the component. References in the JSON are numbers, which the reader turns into
 * objects through the fixture's ids map, so a test fills the map before it calls Read.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdint>
#include <map>
#include <string>

#include "EngineFixture.h"
#include "client/core/HostRunner.h"
#include "client/lang/NotNet.h"
#include "engine/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

class ClientFieldsTest : public EngineTest {
 protected:
  // Reads scene data into the component's fields; answers the number of problems reported.
  size_t Read(engine::Component& component, const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    // An ASSERT cannot be used here, since it returns without a value and this function must give
    // a count.
    EXPECT_FALSE(doc.HasParseError()) << json;
    engine::FieldReader reader("scene.json", [this](std::int64_t id) -> engine::Object* {
      const auto found = ids.find(id);
      // An id that is not in the map resolves to null.
      return found == ids.end() ? nullptr : found->second;
    });
    reader.SetOwner(component.GetType().name, component.GetNode().Name());
    component.GetType().fields->Read(component, doc, reader);
    return reader.ProblemCount();
  }

  std::map<std::int64_t, engine::Object*> ids;
};

TEST_F(ClientFieldsTest, SceneDataSetsTheHostRunnerSwitch) {
  engine::Node& node = world().CreateNode("HostRunner");
  node.SetActive(false);
  auto* runner = node.AddComponent<HostRunner>();
  EXPECT_EQ(Read(*runner, R"({"InputDontDestroy": false})"), 0u);
  EXPECT_FALSE(runner->InputDontDestroy);
}

TEST_F(ClientFieldsTest, SceneDataWiresTheNoNetworkDialog) {
  engine::Node& root = world().CreateRectNode("dialog");
  auto* title = world().CreateRectNode("title", &root).AddComponent<engine::Text>();
  auto* message = world().CreateRectNode("message", &root).AddComponent<engine::Text>();
  auto* retry = world().CreateRectNode("retry", &root).AddComponent<engine::Button>();
  auto* quit = world().CreateRectNode("quit", &root).AddComponent<engine::Button>();
  // Id 1 is a node and the others are components, so a reference may name either kind.
  ids = {{1, &root}, {2, retry}, {3, quit}, {4, title}, {5, message}};
  auto* dialog = world().CreateNode("NotNet").AddComponent<NotNet>();

  EXPECT_EQ(Read(*dialog, R"({"root": {"ref": 1}, "button1": {"ref": 2}, "button2": {"ref": 3},
                             "list_text": [{"ref": 4}, {"ref": 5}]})"),
            0u);
  EXPECT_EQ(dialog->root.Get(), &root);
  EXPECT_EQ(dialog->button1.Get(), retry);
  EXPECT_EQ(dialog->button2.Get(), quit);
  // The size is asserted first because the next line indexes the list.
  ASSERT_EQ(dialog->list_text.size(), 2u);
  EXPECT_EQ(dialog->list_text[1].Get(), message);
  EXPECT_EQ(dialog->list.size(), 4u);  // the dialog's own rows are not scene data
}

}  // namespace
}  // namespace keel::test
