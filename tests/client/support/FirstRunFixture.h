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
#include "engine/SceneManager.h"
#include "engine/Template.h"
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

  bool Loaded(const std::string& scene) { return world().SceneLoader().FindLoaded(scene) != nullptr; }
  bool Unpacked() { return GameConst::IsUncompressDone(); }

  TempDir prefs;
  int rereads = 0;
  StartupAlert alert{world()};
};

}  // namespace keel::test
