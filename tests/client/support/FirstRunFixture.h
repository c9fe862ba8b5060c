// The first scene as the first-run screens meet it: package and data folders, a preference store, the
// build list ("launch", "update", and "x_launch" at index 2), the start-up alert, and a local version list
// reader that counts how often it was asked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ClientFiles.h"
#include "StartupAlert.h"
#include "TempDir.h"
#include "client/config/GameConst.h"
#include "client/update/LocalVersionList.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/prefs/PreferenceStore.h"

namespace keel::test {

class FirstRunTest : public ClientFilesTest {
 protected:
  FirstRunTest() {
    auto store = platform::PreferenceStore::Open(prefs.Path());
    platform::PreferenceStore::SetCurrent(*store);
    GameConst::isCompressed = true;
    engine::SceneManager& scenes = world().SceneLoader();
    for (const char* name : {"launch", "update", "x_launch"}) scenes.AddToBuild(name, EmptyScene(name));
    LocalVersionList::SetReader([this](LocalVersionList::Done done) {
      ++rereads;
      done(true);
    });
  }
  ~FirstRunTest() override { LocalVersionList::SetReader(nullptr); }

  static std::shared_ptr<engine::Template> EmptyScene(const std::string& name) {
    return std::make_shared<engine::Template>(
        name, [](engine::World&, engine::Node&) { return std::vector<engine::Node*>{}; });
  }

  // A first-run screen with its panel, bar and tip text.
  template <class Screen>
  Screen* AddFirstRunScreen(const std::string& name) {
    engine::Node& node = world().CreateRectNode(name);
    engine::Node& root = world().CreateRectNode("UIRoot", &node);
    Screen* screen = node.template AddComponent<Screen>();
    screen->UIRoot = &root;
    screen->progressBar = root.AddComponent<engine::Image>();
    screen->tipsText = world().CreateRectNode("tips", &root).AddComponent<engine::Text>();
    return screen;
  }

  bool Loaded(const std::string& scene) { return world().SceneLoader().FindLoaded(scene) != nullptr; }
  bool Unpacked() { return GameConst::IsUncompressDone(); }

  TempDir prefs;
  int rereads = 0;
  StartupAlert alert{world()};
};

}  // namespace keel::test
