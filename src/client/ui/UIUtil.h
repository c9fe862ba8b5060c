// The scripts' one-call UI API: find a node under a root by path, fetch its component, and read or change
// it. Every method takes (node, values..., path), where an empty path means the node itself; a missing
// node, path or component is logged with the Lua traceback as the last line and answered with the neutral
// value (null, "", false, 0). Nothing is thrown. Sources are split by family (UIUtil<Family>.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/core/Delegates.h"
#include "client/resources/ResAssetRequest.h"
#include "engine/ComponentType.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenHandle.h"
#include "script/HotfixSlot.h"

namespace engine {
// Only pointers to these types appear below, so forward declarations are enough. Code that names
// one of them as T in GetComponent needs its full header, because the template calls
// T::StaticType().
class Graphic;
class RichTextLabel;
class SkeletonAnimation;
class SkeletonGraphic;
class Text;
}  // namespace engine
namespace script {
// Used only by reference in the registration function at the end, which keeps the script binding
// headers out of every source that includes this one.
class Binder;
}

// The methods and materials are all static, so callers need no instance, and the materials are
// shared by the whole program: setting one changes it for every later reader.
class UIUtil {
 public:
  // Materials that the scripts set and the dark-look component reads; null until a script sets them.
  inline static engine::Ref<engine::Material> mat_gray;
  // An inline static member is defined right here and is still a single object however many
  // sources include the header, so no source file may define it again.
  inline static engine::Ref<engine::Material> mat_outline;
  // Nothing in this class orders the scripts' assignment before the first read, so a reader has to
  // cope with null.
  inline static engine::Ref<engine::Material> mat_dark;
  inline static engine::Ref<engine::Material> mat_outline_dark;

  // Lookup.
  static engine::Transform* FindTransform(engine::Transform* root, const std::string& path, bool btip);
  // Takes the same arguments as FindTransform and answers with the node instead of the transform.
  static engine::Node* FindSceneNode(engine::Transform* root, const std::string& path, bool btip);
  // False is also the neutral answer, so a null root and a path that leads nowhere look the same
  // to the caller.
  static bool HaveTransform(engine::Transform* root, const std::string& path);
  // An empty result can stand for a missing node, so it does not prove that a node without a name
  // was found.
  static std::string GetName(engine::Transform* tf, const std::string& path);
  // Takes any engine object instead of a node, so there is no path to follow.
  static std::string GetObjectName(engine::Object* obj);
  // Works on the transform handed in; a child has to be found first, for example with
  // FindTransform.
  static std::string GetPath(engine::Transform* transform);

  // The node's (or the child's at `path`) first component of `type`, derived types included; added when
  // missing and `autoadd` is set, else logged.
  static engine::Component* GetComponentOfType(engine::Transform* tf, const engine::ComponentType& type,
                                               const std::string& path, bool autoadd);
  // T::StaticType() decides what GetComponentOfType searches for or adds, so T has to be a
  // component type with that static function. The defaults search the node itself and add nothing.
  // The second argument is the path here, whereas the overloads by type name take the name second
  // and the path third.
  template <class T>
  static T* GetComponent(engine::Transform* tf, const std::string& path = {}, bool autoadd = false) {
    // dynamic_cast passes null through and also gives null for a component that is not a T, so one
    // null check by the caller covers every failure.
    return dynamic_cast<T*>(GetComponentOfType(tf, T::StaticType(), path, autoadd));
  }
  // Every component of `type` on the node itself (its children are not searched); empty, logged, when
  // there is none.
  static std::vector<engine::Component*> GetComponentsOfType(engine::Transform* tf,
                                                             const engine::ComponentType& type,
                                                             const std::string& path);
  // Turns the untyped list of GetComponentsOfType into T pointers in the same order. There is no
  // autoadd here: a node without a match gives an empty vector.
  template <class T>
  static std::vector<T*> GetComponents(engine::Transform* tf, const std::string& path = {}) {
    std::vector<T*> found;
    for (engine::Component* c : GetComponentsOfType(tf, T::StaticType(), path)) {
      // An entry that is null or not a T fails the cast and is dropped, so callers need no null
      // check on the pointers they get back.
      if (auto* typed = dynamic_cast<T*>(c)) found.push_back(typed);
    }
    return found;
  }
  // By type name: a missing component is null without a log unless it is added.
  static engine::Component* GetComponent(engine::Transform* tf, const std::string& com_name,
                                         const std::string& path);
  // autoAdd has no default value. Leaving it out selects the overload above, which takes the same
  // name and path.
  static engine::Component* GetComponent(engine::Transform* tf, const std::string& com_name,
                                         const std::string& path, bool autoAdd);
  // Appends the first component of `type` of every node of the subtree, pre-order, inactive nodes included;
  // a node (the root too) that has a component of `stopType` is skipped with everything below it.
  static void GetAllComponentOfType(engine::Transform* trans, std::vector<engine::Component*>* results,
                                    const engine::ComponentType& type, const engine::ComponentType* stopType);
  // Collects T components of a whole subtree into the caller's vector. A call with one template
  // argument lands here, because TStop of the other overload cannot be deduced.
  template <class T>
  static void GetAllComponent(engine::Transform* trans, std::vector<T*>* results) {
    // The null stop type means that no branch is left out.
    AppendTyped(trans, results, T::StaticType(), nullptr);
  }
  // Naming a second type cuts branches off. Take a root with child A and grandchild B, where only
  // A has a TStop: the root is searched, while A and B are both left out. A TStop on the root
  // leaves nothing to append.
  template <class T, class TStop>
  static void GetAllComponent(engine::Transform* trans, std::vector<T*>* results) {
    // The address is taken, so TStop::StaticType() has to return a reference, to an object that
    // lives at least as long as the search.
    AppendTyped(trans, results, T::StaticType(), &TStop::StaticType());
  }

  // Callbacks.
  static void SetComNullCallBack(engine::Transform* transform, DelegateNull callback, const std::string& path,
                                 const engine::ComponentType& type);
  // The component type follows the path, so the path is not the last argument in the three SetCom
  // forms. The id comes before the callback.
  static void SetComICallBack(engine::Transform* transform, int id, DelegateInt callback,
                              const std::string& path, const engine::ComponentType& type);
  // Differs from SetComICallBack only in the delegate type; id, path and type keep their places.
  static void SetComITCallBack(engine::Transform* transform, int id, DelegateIntTransform callback,
                               const std::string& path, const engine::ComponentType& type);
  // Has no component type argument, unlike SetComNullCallBack, which is why the path is last
  // again.
  static void SetNullCallBack(engine::Transform* transform, DelegateNull callback, const std::string& path);
  // The id precedes the callback, as in SetComICallBack, but the component type is not the
  // caller's choice here.
  static void SetICallBack(engine::Transform* transform, int id, DelegateInt callback,
                           const std::string& path);
  // Same shape as SetICallBack with a DelegateIntTransform in place of the DelegateInt.
  static void SetITCallBack(engine::Transform* transform, int id, DelegateIntTransform callback,
                            const std::string& path);
  // Like the other setters here it returns nothing, so a wrong path shows up only in the log and
  // the action is simply not attached.
  static void SetOnClickBTN(engine::Transform* tf, DelegateTransform action, const std::string& path);
  static void SetToggleCallback(engine::Transform* transform, DelegateBool action, const std::string& path);
  static void SetScrollRectOnValueChangeListener(engine::Transform* tf, DelegateFloat2 callback,
                                                 const std::string& path);
  // Its arguments are the same as those of SetScrollRectOnValueChangeListener, so the compiler
  // cannot tell when one is used in place of the other.
  static void AddScrollRectOnValueChangeListener(engine::Transform* tf, DelegateFloat2 callback,
                                                 const std::string& path);
  static void SetSliderOnChanger(engine::Transform* tf, DelegateFloat action, const std::string& path);
  static void SetButtonGroup(engine::Transform* tf, DelegateInt action, const std::string& path);
  // The node's tab controller adds `action` to every listed tab's Focus and numbers the tabs from 0.
  static void SetTabOnClick(engine::Transform* tf, DelegateInt action, const std::string& path);
  static void CloneComSetFun(engine::Transform* tf, DelegateIntTransform fun, const std::string& path);
  // Takes an id before the callback and needs a DelegateIntIntTransform, where CloneComSetFun has
  // a DelegateIntTransform and no id.
  static void CloneComSetFunId(engine::Transform* tf, int id, DelegateIntIntTransform funid,
                               const std::string& path);
  // Two callbacks go in together, first the DelegateNull and then the DelegateString; neither has
  // a default, so both must be passed.
  static void SetSkeletonEven(engine::Transform* tf, DelegateNull complete, DelegateString evnt,
                              const std::string& path);

  // Text.
  static std::string GetText(engine::Transform* tf, const std::string& path);
  // Starts from a text component already in hand, so no lookup and no path are involved.
  static void SetTextContent(engine::Text* text, const std::string& content);
  // Content comes before path and both are strings, so a swapped pair compiles and shows up only
  // as a failed lookup in the log.
  static void SetText(engine::Transform* tf, const std::string& content, const std::string& path);
  // Three strings in a row: content, colour, path. The compiler cannot catch a wrong order.
  static void SetTextWithColor(engine::Transform* tf, const std::string& content, const std::string& color,
                               const std::string& path);
  // Keeps the argument order of SetTextWithColor, so the two calls differ only in their name.
  static void SetTextWithOutlineColor(engine::Transform* tf, const std::string& content,
                                      const std::string& color, const std::string& path);
  // The end callback sits between the speed and the path, which stays last.
  static void RunLampPlayText(engine::Transform* tf, const std::string& content, float speed,
                              DelegateNull playEndCallback, const std::string& path);
  static void SetInputText(engine::Transform* tf, const std::string& content, const std::string& path);
  // An empty result can mean an empty field or a failed lookup; the log tells which.
  static std::string GetInputText(engine::Transform* tf, const std::string& path);
  // Has the same signature as SetText, but the second argument is a key and not the content
  // itself.
  static void SetTextKey(engine::Transform* tf, const std::string& key, const std::string& path);
  // Needs no node: the key alone goes in and a string comes back by value.
  static std::string GetLanguage(const std::string& key);
  static int GetStrLen(const std::string& str);
  // Returns a new string and leaves `str` as it was, so the result has to be used.
  static std::string GetLimitStr(const std::string& str, int len);
  // Despite a name that reads like a yes-or-no question, the answer is a string and not a bool.
  static std::string CheckStrIsSpace(const std::string& str);
  // Works on a given tween handle and text component, so the caller does the lookup. PlayText2 and
  // PlayText3 vary this parameter list.
  static void PlayText(const engine::TweenHandle& sequence, engine::Text* text, const std::string& str,
                       float speed, DelegateNull fun1);
  // `times` comes after the callback, so a call to PlayText is extended at its end to become a
  // call to this one.
  static void PlayText2(const engine::TweenHandle& sequence, engine::Text* text, const std::string& str,
                        float speed, DelegateNull fun1, float times);
  // Takes neither a tween handle nor a callback, so the caller gets nothing with which to follow
  // or time the end.
  static void PlayText3(engine::Text* text, const std::string& str, float speed);
  // The rich text methods mirror the plain ones but serve engine::RichTextLabel, a separate
  // component type from engine::Text.
  static std::string GetRichText(engine::Transform* tf, const std::string& path);
  static void SetRichText(engine::Transform* tf, const std::string& content, const std::string& path);
  // Same argument order as SetTextWithColor: content, colour, path.
  static void SetRichTextWithColor(engine::Transform* tf, const std::string& content,
                                   const std::string& color, const std::string& path);
  static void SetRichTextKey(engine::Transform* tf, const std::string& key, const std::string& path);
  // The counterpart of SetTextContent for a rich text label already in hand, again without a path.
  static void SetRichTextContent(engine::RichTextLabel* text, const std::string& content);

  // Images and loaded resources. Loads go through the UIResCom of the component they fill (added when
  // missing), which applies only the newest request of each kind; `isAsync` false tries a synchronous
  // load first. An absent asset name loads the bundle's first asset.
  using AssetName = std::optional<std::string>;
  // Because only the newest request counts, asking for image A and then for image B on the same
  // node ends with B, even when the load of A finishes last. Atlas path, image name and node path
  // are all strings, so their order needs care.
  static void SetAtlasImage(engine::Transform* trans, const std::string& atlas_path,
                            const std::string& image_name, const std::string& path, DelegateObject callback,
                            bool isAsync);
  // As SetAtlasImage, and the image takes its sprite's native size before the callback runs.
  static void SetAtlasImageAuto(engine::Transform* trans, const std::string& atlas_path,
                                const std::string& image_name, const std::string& path,
                                DelegateObject callback, bool isAsync);
  // Keeps the argument order of SetAtlasImage, with a sprite name in the place of the image name.
  static void SetSpriteRenderer(engine::Transform* trans, const std::string& atlas_path,
                                const std::string& sprite_name, const std::string& path,
                                DelegateObject callback, bool isAsync);
  // Has no callback, so with `isAsync` true the caller is not told when the material has been
  // applied.
  static void SetImageMaterial(engine::Transform* tf, const std::string& material_path,
                               const std::string& path, bool isAsync);
  // Same arguments as SetImageMaterial, and likewise without a callback.
  static void SetTextMaterial(engine::Transform* tf, const std::string& material_path,
                              const std::string& path, bool isAsync);
  // The asset name is optional. A string that is present but empty still counts as a name to
  // std::optional, so pass std::nullopt to get the bundle's first asset.
  static void SetRawImage(engine::Transform* tf, const std::string& abPath, const AssetName& assetName,
                          const std::string& path, bool isAsync);
  // Returns the component as well as taking a callback. The result is null when the lookup fails,
  // so check it before use.
  static engine::SkeletonAnimation* SetSkeleton(engine::Transform* tf, const std::string& res_path,
                                                const AssetName& name, const std::string& path,
                                                DelegateObject callback, bool isAsync);
  // Takes the arguments of SetSkeleton in the same order but returns a SkeletonGraphic, a
  // different component type.
  static engine::SkeletonGraphic* SetSkeletonGraphic(engine::Transform* transform,
                                                     const std::string& res_path, const AssetName& name,
                                                     const std::string& path, DelegateObject callback,
                                                     bool isAsync);
  // A row of stars: the first `total_count` children shown, the first `light_count` of them lit.
  static void SetStart(engine::Transform* tf, int light_count, int total_count, const std::string& path);
  // A copy of the UI template at `path` under `parent`, loaded through the parent's UIAssetCom.
  static void LoadTemplate(const std::string& path, engine::Transform* parent);
  // Here `path` names the template to load, not a child of a node, and so it comes first. The
  // callback receives the request type from ResAssetRequest.h.
  static void LoadTemplate(const std::string& path, engine::Transform* parent,
                           DelegateResAssetRequest callback);
  // Takes a sprite that is already loaded, so there is no bundle, callback or `isAsync` argument.
  static void SetImageSprite(engine::Transform* tf, engine::Ref<engine::Sprite> sprite,
                             const std::string& path);
  static void SetImageFillAmount(engine::Transform* tf, float fill, const std::string& path);

  // Colours and looks.
  static engine::Color ParseHtmlString2Color(const std::string& colorStr);
  // Changes go in as a single float; the colour setters below take no separate alpha argument.
  static void SetGraphicAlpha(engine::Transform* tf, float alpha, const std::string& path);
  // Red, green and blue are separate floats with no alpha among them; SetGraphicAlpha is the call
  // that takes one.
  static void SetGraphicColor(engine::Transform* tf, float r, float g, float b, const std::string& path);
  // Takes the colour as one string where SetGraphicColor takes three floats.
  static void SetGraphicColorByStr(engine::Transform* tf, const std::string& colorStr,
                                   const std::string& path);
  // The node's Gradient: each colour with or without a leading "#", transparent black when unparsable.
  static void SetGradient(engine::Transform* tf, const std::string& topColorStr,
                          const std::string& bottomColorStr, const std::string& path);
  static void SetGary(engine::Transform* tf, bool is_gray, const std::string& path);
  // Has no path, so it starts from the transform handed in.
  static void SetGaryAll(engine::Transform* tf, bool is_gray);
  // This overload takes the graphic itself and two arguments; the one for a transform takes three,
  // so the calls cannot be confused.
  static void SetGraphicDark(engine::Graphic* com, bool is_dark);
  static void SetGraphicDark(engine::Transform* tf, bool is_dark, const std::string& path);
  // Has no path, unlike the three-argument SetGraphicDark; find a child first to begin below `tf`.
  static void SetGraphicDarkAll(engine::Transform* tf, bool is_dark);
  static void SetImageDarkAll(engine::Transform* tf, bool is_gray);

  // Transforms and screen.
  static void SetUIPosition(engine::Transform* tf, float tx, float ty, const std::string& path);
  // Has the same signature as SetUIPosition, so the name alone decides which position is written.
  static void SetLocalPosition(engine::Transform* tf, float tx, float ty, const std::string& path);
  // Both arguments are transforms, so a swapped pair compiles; `tf` comes first and `target`
  // second.
  static void SetPosition(engine::Transform* tf, engine::Transform* target);
  static void SetUIScale(engine::Transform* tf, float tx, float ty, const std::string& path);
  // Width comes before height, then the path.
  static void SetSizeDelta(engine::Transform* tf, float width, float height, const std::string& path);
  // Takes a node where SetParent takes a transform; the parent is a transform in both.
  static void SetGoParent(engine::Node* go, engine::Transform* parent, const std::string& path);
  static void SetParent(engine::Transform* transform, engine::Transform* parent, const std::string& path);
  // Same arguments as SetParent, so changing between the two means changing only the name.
  static void SetParentIgnoreTransform(engine::Transform* transform, engine::Transform* parent,
                                       const std::string& path);
  static void SetLayoutVertical(engine::Transform* tf);
  // Works on a plain number: no node is needed and nothing is looked up.
  static float AdaptiveRatio(float width);
  static int GetScreenWidth();
  // The lower-case h is part of the name, and the hotfix slot spells it the same way.
  static int GetScreenheight();

  // Activation, destruction and copies.
  static void SetGoActive(engine::Node* go, bool bactive);
  // Takes a transform and a path where SetGoActive takes just the node itself.
  static void SetTfActive(engine::Transform* tf, bool bactive, const std::string& path);
  // Has the same parameters as SetGoActive, so a call can be moved from one to the other by name
  // alone.
  static void SetGoOrCanvasActive(engine::Node* go, bool active);
  // Both `status` and `path` are strings, status first, so a mix-up is not caught by the compiler.
  static void SetExcludeActiveGO(engine::Transform* tf, const std::string& status, const std::string& path);
  static void Destroy(engine::Object* obj);
  // Overload choice goes by the static type: a Transform pointer comes here, not to the Object
  // form. A bare nullptr fits both equally and does not compile.
  static void Destroy(engine::Transform* transform);
  // Has a name of its own, so it takes no part in the overload choice between the two Destroy
  // forms.
  static void DestroyCom(engine::Component* com);
  static engine::Node* Instantiate(engine::Node* go, engine::Transform* parent, const std::string& name);
  // Same arguments as Instantiate; the copy comes back as a transform instead of a node.
  static engine::Transform* InstantiateTrans(engine::Node* go, engine::Transform* parent,
                                             const std::string& name);
  // The first four arguments are all transforms, so their order (source, parent, clone, target) is
  // not checked by the compiler.
  static engine::Transform* CloneFlyAndDestroy(engine::Transform* trans, engine::Transform* parent,
                                               engine::Transform* clone, engine::Transform* target,
                                               float duration, float a, float b);

  // Render order.
  static void SetRenderOrder(engine::Transform* root, int orderInLayer, bool includeInactive);
  // Names the sorting layer by string, whereas AdjustRenderOrder takes a numeric layer ID.
  static void SetRenderLayer(engine::Transform* root, const std::string& sortingLayerName,
                             bool includeInactive);
  // Layer ID and order are adjacent ints, followed by two adjacent bools, so a swap within either
  // pair compiles. It returns an int, unlike the other render order methods here. UIManager has a
  // static function of the same name, which is a separate one.
  static int AdjustRenderOrder(engine::Transform* root, int sortingLayerID, int sortingOrder,
                               bool includeInactive, bool setAsLastSibling);
  // Same parameter types as SetRenderOrder, so the compiler does not notice when one is called for
  // the other.
  static void AddRenderOrder(engine::Transform* root, int sortingOrder, bool includeInactive);
  static void AddLayer(engine::Transform* transform, int add_layer);
  // The node's ShaderMask (added when missing) clips its subtree's particles to the node's rect.
  static void AddEffectMask(engine::Transform* tran);
  // `all` follows the path, so this is another method where the path is not last.
  static void SetRaycast(engine::Transform* ts, bool can, const std::string& path, bool all);

  // Widgets.
  static bool GetToggleValue(engine::Transform* transform, const std::string& path);
  // Value first, then path; GetToggleValue takes the path straight after the transform.
  static void SetToggleValue(engine::Transform* transform, bool isOn, const std::string& path);
  static void SetButtonGroupIndex(engine::Transform* tf, int index, const std::string& path);
  // Shows the controller's tab at the 1-based `index` on and the others off, without events.
  static void ChooseTabByIndex(engine::Transform* tf, int index, const std::string& path);
  // Takes the count without a callback; UseCloneCom takes both in one call.
  static void CloneComClone(engine::Transform* tf, int count, const std::string& path);
  static void UseCloneCom(engine::Transform* tf, int count, DelegateIntTransform fun,
                          const std::string& path);
  static void MoveTo(engine::Transform* tf, float tx, float ty, float delayTime, DelegateIntTransform fun,
                     const std::string& path);
  // The start pair `fx`, `fy` goes before the end pair `tx`, `ty`, and the time follows. All five
  // are floats, so a missing or misplaced one is easy to overlook.
  static void MoveFromTo(engine::Transform* tf, float fx, float fy, float tx, float ty, float delayTime,
                         DelegateIntTransform fun, const std::string& path);
  static void SetSliderValue(engine::Transform* tf, float value, const std::string& path);
  // Answers 0 when the lookup fails, which can also be a real slider value; the log tells the two
  // apart.
  static float GetSliderValue(engine::Transform* tf, const std::string& path);
  static void SetSliderRunTo(engine::Transform* tf, float tv, float processtime, float delayTime,
                             const std::string& path);
  // Adds the start value `fv` in front of the arguments of SetSliderRunTo.
  static void SetSliderFromTo(engine::Transform* tf, float fv, float tv, float processtime, float delayTime,
                              const std::string& path);
  // Start and end times are adjacent floats, start first.
  static void SetSkeletonAnimStartAndEnd(engine::Transform* tf, float startTime, float endTime,
                                         const std::string& path);
  static void SetSkeletonAnimTimeScale(engine::Transform* tf, float timeScale, const std::string& path);
  static void ResetSkeleton(engine::Transform* tf, const std::string& path);
  // The PlayActionCom at `path` plays a legacy animation clip (an empty name: its default clip) or an
  // animator state.
  static void PlayAnimation(engine::Transform* tf, const std::string& ation_name, const std::string& path);
  static void PlayAnimator(engine::Transform* tf, const std::string& play_name, const std::string& path);

  // Logging.
  static void LogError(const std::string& log);

  // Toasts and waits, on the scene's hosts (a missing host is logged by the host's entry point).
  static void Tips(const std::string& content);
  // Takes a key where Tips takes the finished content; both are plain strings, so the compiler
  // accepts either one.
  static void TipsK(const std::string& key);
  // `num` is unsigned: a negative amount wraps around when converted, so -1 arrives as
  // 18446744073709551615.
  static void TipsReward(const std::string& picOrheroName, int type, std::uint64_t num,
                         const std::string& path);
  // The flag comes first and the string is required, even when the flag is false.
  static void Wait(bool bactive, const std::string& str);
  static void SetEven(bool bactive);

  // Lookup.
  KEEL_HOTFIX_SLOT(Hotfix0_FindTransform, engine::Transform*(engine::Transform*, const std::string&, bool));
  // A slot repeats the return type and parameters of its method, in order. When the method's
  // signature changes, its slot has to follow.
  KEEL_HOTFIX_SLOT(Hotfix0_FindSceneNode, engine::Node*(engine::Transform*, const std::string&, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_HaveTransform, bool(engine::Transform*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetName, std::string(engine::Transform*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetObjectName, std::string(engine::Object*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetPath, std::string(engine::Transform*));
  // The generic forms hand the type's full name to a replacement.
  KEEL_HOTFIX_SLOT(Hotfix0_GetComponent,
                   engine::Component*(engine::Transform*, const std::string&, const std::string&, bool));
  // The digit after Hotfix separates overloads that share a name: 1 is the lookup by type name
  // without autoAdd.
  KEEL_HOTFIX_SLOT(Hotfix1_GetComponent,
                   engine::Component*(engine::Transform*, const std::string&, const std::string&));
  // The form by type name with autoAdd. Its signature equals that of Hotfix0_GetComponent, so
  // filling the wrong one of the two still compiles.
  KEEL_HOTFIX_SLOT(Hotfix2_GetComponent,
                   engine::Component*(engine::Transform*, const std::string&, const std::string&, bool));
  // Deals in untyped components, as GetComponentsOfType does; GetComponents casts them to T
  // afterwards. The first string is the type name and the second the path.
  KEEL_HOTFIX_SLOT(Hotfix0_GetComponents,
                   std::vector<engine::Component*>(engine::Transform*, const std::string&,
                                                   const std::string&));
  // The two strings stand where GetAllComponentOfType has the searched type and the stop type.
  KEEL_HOTFIX_SLOT(Hotfix0_GetAllComponent, void(engine::Transform*, std::vector<engine::Component*>*,
                                                 const std::string&, const std::string&));
  // Callbacks.
  KEEL_HOTFIX_SLOT(Hotfix0_SetComNullCallBack,
                   void(engine::Transform*, DelegateNull, const std::string&, const std::string&));
  // The last string stands in for the ComponentType of the method, so the order is path and then
  // type name.
  KEEL_HOTFIX_SLOT(Hotfix0_SetComICallBack,
                   void(engine::Transform*, int, DelegateInt, const std::string&, const std::string&));
  // As with the other SetCom slots, the type arrives as a string after the path.
  KEEL_HOTFIX_SLOT(Hotfix0_SetComITCallBack, void(engine::Transform*, int, DelegateIntTransform,
                                                  const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetNullCallBack, void(engine::Transform*, DelegateNull, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetICallBack, void(engine::Transform*, int, DelegateInt, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetITCallBack,
                   void(engine::Transform*, int, DelegateIntTransform, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetOnClickBTN, void(engine::Transform*, DelegateTransform, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetToggleCallback, void(engine::Transform*, DelegateBool, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetScrollRectOnValueChangeListener,
                   void(engine::Transform*, DelegateFloat2, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_AddScrollRectOnValueChangeListener,
                   void(engine::Transform*, DelegateFloat2, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetSliderOnChanger, void(engine::Transform*, DelegateFloat, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetButtonGroup, void(engine::Transform*, DelegateInt, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetTabOnClick, void(engine::Transform*, DelegateInt, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_CloneComSetFun,
                   void(engine::Transform*, DelegateIntTransform, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_CloneComSetFunId,
                   void(engine::Transform*, int, DelegateIntIntTransform, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetSkeletonEven,
                   void(engine::Transform*, DelegateNull, DelegateString, const std::string&));
  // Text.
  KEEL_HOTFIX_SLOT(Hotfix0_GetText, std::string(engine::Transform*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetTextContent, void(engine::Text*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetText, void(engine::Transform*, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetTextWithColor,
                   void(engine::Transform*, const std::string&, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetTextWithOutlineColor,
                   void(engine::Transform*, const std::string&, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_RunLampPlayText,
                   void(engine::Transform*, const std::string&, float, DelegateNull, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetInputText, void(engine::Transform*, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetInputText, std::string(engine::Transform*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetTextKey, void(engine::Transform*, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetLanguage, std::string(const std::string&));
  // Nothing in the parameters refers to a node, so a replacement sees only the string.
  KEEL_HOTFIX_SLOT(Hotfix0_GetStrLen, int(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetLimitStr, std::string(const std::string&, int));
  KEEL_HOTFIX_SLOT(Hotfix0_CheckStrIsSpace, std::string(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayText,
                   void(const engine::TweenHandle&, engine::Text*, const std::string&, float, DelegateNull));
  // Ends with the extra float that sets PlayText2 apart from PlayText.
  KEEL_HOTFIX_SLOT(Hotfix0_PlayText2, void(const engine::TweenHandle&, engine::Text*, const std::string&,
                                           float, DelegateNull, float));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayText3, void(engine::Text*, const std::string&, float));
  KEEL_HOTFIX_SLOT(Hotfix0_GetRichText, std::string(engine::Transform*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetRichText, void(engine::Transform*, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetRichTextWithColor,
                   void(engine::Transform*, const std::string&, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetRichTextKey, void(engine::Transform*, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetRichTextContent, void(engine::RichTextLabel*, const std::string&));
  // Images and loaded resources.
  KEEL_HOTFIX_SLOT(Hotfix0_SetAtlasImage, void(engine::Transform*, const std::string&, const std::string&,
                                               const std::string&, DelegateObject, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetAtlasImageAuto, void(engine::Transform*, const std::string&, const std::string&,
                                                   const std::string&, DelegateObject, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetSpriteRenderer, void(engine::Transform*, const std::string&, const std::string&,
                                                   const std::string&, DelegateObject, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetImageMaterial,
                   void(engine::Transform*, const std::string&, const std::string&, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetTextMaterial,
                   void(engine::Transform*, const std::string&, const std::string&, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetRawImage,
                   void(engine::Transform*, const std::string&, const AssetName&, const std::string&, bool));
  // The asset name is passed on as an optional, so a replacement can still tell an absent name
  // from an empty one.
  KEEL_HOTFIX_SLOT(Hotfix0_SetSkeleton,
                   engine::SkeletonAnimation*(engine::Transform*, const std::string&, const AssetName&,
                                              const std::string&, DelegateObject, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetSkeletonGraphic,
                   engine::SkeletonGraphic*(engine::Transform*, const std::string&, const AssetName&,
                                            const std::string&, DelegateObject, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetStart, void(engine::Transform*, int, int, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_LoadTemplate, void(const std::string&, engine::Transform*));
  // The overload with the callback; number 0 above is the one without.
  KEEL_HOTFIX_SLOT(Hotfix1_LoadTemplate,
                   void(const std::string&, engine::Transform*, DelegateResAssetRequest));
  // The sprite reference is passed by value, as in SetImageSprite itself.
  KEEL_HOTFIX_SLOT(Hotfix0_SetImageSprite,
                   void(engine::Transform*, engine::Ref<engine::Sprite>, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetImageFillAmount, void(engine::Transform*, float, const std::string&));
  // Colours and looks.
  KEEL_HOTFIX_SLOT(Hotfix0_ParseHtmlString2Color, engine::Color(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetGraphicAlpha, void(engine::Transform*, float, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetGraphicColor,
                   void(engine::Transform*, float, float, float, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetGraphicColorByStr,
                   void(engine::Transform*, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetGradient,
                   void(engine::Transform*, const std::string&, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetGary, void(engine::Transform*, bool, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetGaryAll, void(engine::Transform*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetGraphicDark, void(engine::Graphic*, bool));
  // Number 1 is the overload for a transform with a path, number 0 the one for a graphic.
  KEEL_HOTFIX_SLOT(Hotfix1_SetGraphicDark, void(engine::Transform*, bool, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetGraphicDarkAll, void(engine::Transform*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetImageDarkAll, void(engine::Transform*, bool));
  // Transforms and screen.
  KEEL_HOTFIX_SLOT(Hotfix0_SetUIPosition, void(engine::Transform*, float, float, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetLocalPosition, void(engine::Transform*, float, float, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetPosition, void(engine::Transform*, engine::Transform*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetUIScale, void(engine::Transform*, float, float, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetSizeDelta, void(engine::Transform*, float, float, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetGoParent, void(engine::Node*, engine::Transform*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetParent, void(engine::Transform*, engine::Transform*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetParentIgnoreTransform,
                   void(engine::Transform*, engine::Transform*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetLayoutVertical, void(engine::Transform*));
  KEEL_HOTFIX_SLOT(Hotfix0_AdaptiveRatio, float(float));
  KEEL_HOTFIX_SLOT(Hotfix0_GetScreenWidth, int());
  KEEL_HOTFIX_SLOT(Hotfix0_GetScreenheight, int());
  // Activation, destruction and copies.
  KEEL_HOTFIX_SLOT(Hotfix0_SetGoActive, void(engine::Node*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetTfActive, void(engine::Transform*, bool, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetGoOrCanvasActive, void(engine::Node*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetExcludeActiveGO,
                   void(engine::Transform*, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_Destroy, void(engine::Object*));
  // Number 1 is the Transform overload and number 0 the Object one, in the order in which the
  // methods are declared.
  KEEL_HOTFIX_SLOT(Hotfix1_Destroy, void(engine::Transform*));
  KEEL_HOTFIX_SLOT(Hotfix0_DestroyCom, void(engine::Component*));
  KEEL_HOTFIX_SLOT(Hotfix0_Instantiate, engine::Node*(engine::Node*, engine::Transform*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_InstantiateTrans,
                   engine::Transform*(engine::Node*, engine::Transform*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_CloneFlyAndDestroy,
                   engine::Transform*(engine::Transform*, engine::Transform*, engine::Transform*,
                                      engine::Transform*, float, float, float));
  // Render order.
  KEEL_HOTFIX_SLOT(Hotfix0_SetRenderOrder, void(engine::Transform*, int, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetRenderLayer, void(engine::Transform*, const std::string&, bool));
  // Gives back an int, so a replacement has to return the value that callers of AdjustRenderOrder
  // expect.
  KEEL_HOTFIX_SLOT(Hotfix0_AdjustRenderOrder, int(engine::Transform*, int, int, bool, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_AddRenderOrder, void(engine::Transform*, int, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_AddLayer, void(engine::Transform*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_AddEffectMask, void(engine::Transform*));
  // The two bools are `can` and `all`, with the path between them.
  KEEL_HOTFIX_SLOT(Hotfix0_SetRaycast, void(engine::Transform*, bool, const std::string&, bool));
  // Widgets.
  KEEL_HOTFIX_SLOT(Hotfix0_GetToggleValue, bool(engine::Transform*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetToggleValue, void(engine::Transform*, bool, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetButtonGroupIndex, void(engine::Transform*, int, const std::string&));
  // The int is the 1-based index, so the tab that SetTabOnClick numbers 0 is passed as 1.
  KEEL_HOTFIX_SLOT(Hotfix0_ChooseTabByIndex, void(engine::Transform*, int, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_CloneComClone, void(engine::Transform*, int, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_UseCloneCom,
                   void(engine::Transform*, int, DelegateIntTransform, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_MoveTo,
                   void(engine::Transform*, float, float, float, DelegateIntTransform, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_MoveFromTo, void(engine::Transform*, float, float, float, float, float,
                                            DelegateIntTransform, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetSliderValue, void(engine::Transform*, float, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetSliderValue, float(engine::Transform*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetSliderRunTo, void(engine::Transform*, float, float, float, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetSliderFromTo,
                   void(engine::Transform*, float, float, float, float, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetSkeletonAnimStartAndEnd,
                   void(engine::Transform*, float, float, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetSkeletonAnimTimeScale, void(engine::Transform*, float, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_ResetSkeleton, void(engine::Transform*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayAnimation, void(engine::Transform*, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayAnimator, void(engine::Transform*, const std::string&, const std::string&));
  // Logging.
  KEEL_HOTFIX_SLOT(Hotfix0_LogError, void(const std::string&));
  // Toasts and waits.
  KEEL_HOTFIX_SLOT(Hotfix0_Tips, void(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_TipsK, void(const std::string&));
  // The amount keeps its full unsigned 64-bit width on the way to a replacement.
  KEEL_HOTFIX_SLOT(Hotfix0_TipsReward, void(const std::string&, int, std::uint64_t, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_Wait, void(bool, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetEven, void(bool));

 private:
  // Shared body of both GetAllComponent forms: collect untyped components first, then append those
  // that are a T. With 2 entries already in `results` and 3 matches in the subtree, the vector
  // ends with 5, the old ones first.
  template <class T>
  static void AppendTyped(engine::Transform* trans, std::vector<T*>* results,
                          const engine::ComponentType& type, const engine::ComponentType* stopType) {
    // A null output vector ends the call before the tree is walked.
    if (!results) return;
    // A separate vector is needed because GetAllComponentOfType fills Component pointers, and a
    // vector of those cannot be passed as a vector of T pointers.
    std::vector<engine::Component*> found;
    GetAllComponentOfType(trans, &found, type, stopType);
    for (engine::Component* c : found) {
      // The cast keeps null or foreign entries out of the typed vector; the order of the walk is
      // preserved.
      if (auto* typed = dynamic_cast<T*>(c)) results->push_back(typed);
    }
  }
};

// Declared outside the class, as for the other UI types, so start-up code can pass in the binder
// without needing the script class headers.
void RegisterUIUtilBindings(script::Binder& binder);
