// A row of tabs on an overlay canvas for tab tests: each tab a button with a label, placed by its
// centre, under "canvas/tabs"; every event of every tab is recorded as "Focus(2)" in `events`.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "PointerScene.h"
#include "client/widgets/Tab.h"
#include "client/widgets/TabController.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace keel::test {

class TabSceneTest : public PointerSceneTest {
 protected:
  static engine::Vector2 CentreOf(std::size_t i) { return {100.0f + 150.0f * static_cast<float>(i), 100}; }

  engine::Node& Row() {
    if (!row_) row_ = &world().CreateRectNode("tabs", &Canvas());
    return *row_;
  }
  // The next tab of the row; its Start (a step later) initialises it.
  Wendle::Tab& AddTab(bool multipleChoice = false) {
    const std::size_t i = tabs.size();
    engine::Node& node = Image("tab" + std::to_string(i), CentreOf(i), &Row());
    node.AddComponent<engine::Button>();
    engine::Node& label = world().CreateRectNode("label", &node);
    auto* tab = node.AddComponent<Wendle::Tab>();
    tab->multipleChoice = multipleChoice;
    tab->tabTxt = label.AddComponent<engine::Text>();
    Record(*tab);
    tabs.push_back(tab);
    return *tab;
  }
  void AddTabs(int count) {
    for (int i = 0; i < count; ++i) AddTab();
    Step();
  }
  void Record(Wendle::Tab& tab) {
    const auto as = [this](const char* name) {
      return [this, name](int index) {
        events.push_back(std::string(name) + "(" + std::to_string(index) + ")");
      };
    };
    tab.FocusFirstEffect.Add(as("FocusFirstEffect"));
    tab.Focus.Add(as("Focus"));
    tab.BlurFirstEffect.Add(as("BlurFirstEffect"));
    tab.Blur.Add(as("Blur"));
  }
  Wendle::TabController* Controller() { return Row().GetComponent<Wendle::TabController>(); }
  void ClickTab(std::size_t i) { pointer.Click(CentreOf(i), kFrameDelta); }
  // "010": which tabs are on.
  std::string States() const {
    std::string states;
    for (const Wendle::Tab* tab : tabs) states += tab->isOn ? '1' : '0';
    return states;
  }
  // The events since the last call.
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

  std::vector<Wendle::Tab*> tabs;
  std::vector<std::string> events;

 private:
  engine::Node* row_ = nullptr;
};

}  // namespace keel::test
