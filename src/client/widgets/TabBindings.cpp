/*
 * Declares the tab to scripts as Wendle.Tab: its data as fields, its state, controller and label
 * text as properties, its operations as methods, and each of its four events as an add and a
 * remove method. Fields are bound by member pointer and properties by accessor, so writing isOn
 * stores the flag alone, while writing IsOn goes through SetIsOn with its events and exclusivity.
 * The event methods come from one template that is given the event as a parameter.
 */
#include <stdexcept>
#include <utility>

#include "client/widgets/Tab.h"
#include "client/widgets/TabController.h"
#include "engine/Component.h"
#include "script/Class.h"
#include "script/EngineValues.h"

namespace {

using Wendle::Tab;
using Wendle::TabEvent;

// The two accessors of an event, bound as add_<name> and remove_<name>.
template <TabEvent Tab::*event>
struct Accessors {
  // The handler arrives by value and is moved into the event, which drops it when it is empty.
  static void Add(Tab& tab, DelegateInt handler) { (tab.*event).Add(std::move(handler)); }
  // A reference is enough here, since the handler is only compared with the stored ones and not
  // kept.
  static void Remove(Tab& tab, const DelegateInt& handler) { (tab.*event).Remove(handler); }
};

}  // namespace

// The events are not bound as fields, so scripts can subscribe and unsubscribe here but get no
// call that raises one.
void RegisterTabBindings(script::Binder& binder) {
  // The strings are the names scripts use, and they are case-sensitive in Lua: isOn and IsOn are
  // two different members. A C++ member can be renamed without touching scripts as long as its
  // string stays.
  script::Class<Tab>(binder, "Wendle.Tab")
      .Base<engine::Component>()
      .Field("tabTxt", &Tab::tabTxt)
      .Field("tabName", &Tab::tabName)
      .Field("isOn", &Tab::isOn)
      .Field("multipleChoice", &Tab::multipleChoice)
      .Field("isHoverImgActive", &Tab::isHoverImgActive)
      .Field("hoverImg", &Tab::hoverImg)
      .Field("isHoverImgColor", &Tab::isHoverImgColor)
      .Field("isHoverTxtColor", &Tab::isHoverTxtColor)
      .Field("isHoverTxtSize", &Tab::isHoverTxtSize)
      .Field("hoverFontSize", &Tab::hoverFontSize)
      .Field("isOnImgActive", &Tab::isOnImgActive)
      .Field("isOnTxtColor", &Tab::isOnTxtColor)
      .Field("isOnTxtSize", &Tab::isOnTxtSize)
      .Field("onFontSize", &Tab::onFontSize)
      .Field("isOnImgColor", &Tab::isOnImgColor)
      .Field("tabController", &Tab::tabController)
      .Field("tabImg", &Tab::tabImg)
      .Field("tabChangeColorImg", &Tab::tabChangeColorImg)
      .Field("hoverImage", &Tab::hoverImage)
      .Field("changeTxtColor", &Tab::changeTxtColor)
      .Field("hoverTxtColor", &Tab::hoverTxtColor)
      .Field("imgColor", &Tab::imgColor)
      .Field("hoverImageColor", &Tab::hoverImageColor)
      .Field("showPanel", &Tab::showPanel)
      .Field("hidePanel", &Tab::hidePanel)
      .Field("Index", &Tab::Index)
      .Field("btnTab", &Tab::btnTab)
      .Field("origTxtColor", &Tab::origTxtColor)
      .Field("origImgColor", &Tab::origImgColor)
      .Field("origHoverImgColor", &Tab::origHoverImgColor)
      .Field("origTxtSize", &Tab::origTxtSize)
      .Field("isInit", &Tab::isInit)
      .Field("hash", &Tab::hash)
      .Property("IsOn", &Tab::IsOn, &Tab::SetIsOn)
      .Property(
          "IsOnWithOutEvent",
          [](const Tab&) -> bool {
            // The getter's place is filled with a function that throws, so reading the property
            // ends in an error instead of a made-up state. Scripts read the state through IsOn.
            throw std::logic_error("Wendle.Tab.IsOnWithOutEvent can only be written");
          },
          &Tab::SetIsOnWithOutEvent)
      .Property("TabController", &Tab::GetTabController, &Tab::SetTabController)
      .Property("text", &Tab::GetText)
      .Method("InitData", &Tab::InitData)
      .Method("ChangeType", &Tab::ChangeType)
      .Method("ChangeTypeOnlyUI", &Tab::ChangeTypeOnlyUI)
      .Method("ChangeTab", &Tab::ChangeTab)
      .Method("add_Focus", &Accessors<&Tab::Focus>::Add)
      .Method("remove_Focus", &Accessors<&Tab::Focus>::Remove)
      .Method("add_FocusFirstEffect", &Accessors<&Tab::FocusFirstEffect>::Add)
      .Method("remove_FocusFirstEffect", &Accessors<&Tab::FocusFirstEffect>::Remove)
      .Method("add_Blur", &Accessors<&Tab::Blur>::Add)
      .Method("remove_Blur", &Accessors<&Tab::Blur>::Remove)
      .Method("add_BlurFirstEffect", &Accessors<&Tab::BlurFirstEffect>::Add)
      .Method("remove_BlurFirstEffect", &Accessors<&Tab::BlurFirstEffect>::Remove);
}
