// The UI layer roots that template loaders place copies under, by layer index. The UI layer manager,
// a scene component, implements LayerRootSource and registers itself when it wakes; a source that was
// destroyed reads as none.
#pragma once

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

class LayerRootSource {
 public:
  virtual ~LayerRootSource() = default;
  // The root of `layer`, or null for an index outside the layer list or a layer without a root.
  virtual engine::Node* GetLayerRoot(int layer) = 0;
};

class LayerRoots {
 public:
  // `manager` is a component that implements LayerRootSource; null withdraws it.
  static void SetSource(engine::Component* manager) { source_ = manager; }
  static LayerRootSource* Source() { return dynamic_cast<LayerRootSource*>(source_.Get()); }

 private:
  inline static engine::Ref<engine::Component> source_;
};
