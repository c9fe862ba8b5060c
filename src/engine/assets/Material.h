// How a graphic is drawn beyond its colour: a shader's named float properties (a cut-off, a strength).
// Graphics without one draw with the default material.
#pragma once

#include <map>
#include <string>

#include "engine/Object.h"
#include "engine/assets/Asset.h"

namespace engine {

class Material : public Asset {
 public:
  // A material of the current world's asset store.
  static Ref<Material> Create(std::string name);

  AssetKind Kind() const override { return AssetKind::Material; }

  bool HasProperty(const std::string& property) const { return floats_.contains(property); }
  // 0 for a property never set.
  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }

 private:
  std::map<std::string, float> floats_;
};

}  // namespace engine
