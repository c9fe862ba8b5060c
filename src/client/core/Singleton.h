// Component singleton: the first component of type T to wake is the instance; Instance() makes one on a
// node of its own, kept across scene loads, when none is registered. Main thread only.
#pragma once

#include "base/Format.h"
#include "base/Log.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/World.h"

template <class T>
class Singleton : public engine::Component {
 public:
  // A template base has no type record of its own: data always names T, which records Component as
  // its base.
  static const engine::ComponentType& StaticType() { return engine::Component::StaticType(); }

  static T* Instance() {
    if (!_instance) {
      const engine::ComponentType& type = T::StaticType();
      engine::Node& node = engine::World::Current().CreateNode(type.fullName);
      node.AddComponent<T>();
      node.KeepAcrossSceneLoads();
    }
    return _instance.Get();
  }

  static bool IsInitialized() { return !_instance.IsNull(); }

 protected:
  // Derived types that override these call them first.
  void OnWake() override {
    if (_instance) {
      base::Log::Error("", "[Singleton] Trying to instantiate a second instance of singleton class {0}",
                       GetType().fullName);
      return;
    }
    _instance = static_cast<T*>(this);
  }

  void OnDestroy() override {
    if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
  }

 private:
  inline static engine::Ref<T> _instance;
};
