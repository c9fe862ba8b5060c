// The callback types at the script boundary: a script function arrives as one of these, an empty one
// stands for none.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
class Object;
class Transform;
struct PointerEventData;
}  // namespace engine

using DelegateNull = std::function<void()>;
using DelegateInt = std::function<void(int)>;
using DelegateBool = std::function<void(bool)>;
using DelegateFloat = std::function<void(float)>;
using DelegateFloat2 = std::function<void(float, float)>;
using DelegateString = std::function<void(const std::string&)>;
using DelegateStringString = std::function<void(const std::string&, const std::string&)>;
using DelegateTransform = std::function<void(engine::Transform*)>;
using DelegateIntTransform = std::function<void(int, engine::Transform*)>;
using DelegateIntIntTransform = std::function<void(int, int, engine::Transform*)>;
using DelegateObject = std::function<void(engine::Object*)>;
using DelegateSceneNode = std::function<void(engine::Node*)>;
using DelegateBoolInt = std::function<void(bool, int)>;
using DelegateAnimationEvent = std::function<void(int, float, const std::string&)>;
// Named after its first use; it takes the pointer event data alone.
using DelegateIntPointerEventData = std::function<void(engine::PointerEventData*)>;
