#include "client/resources/detail/DevelopmentLoads.h"

#include <random>

namespace resources_detail {
namespace {

constexpr double kShortestDelay = 0.01;
constexpr double kLongestDelay = 0.3;

}  // namespace

double DevelopmentLoadDelay() {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_real_distribution<double>(kShortestDelay, kLongestDelay)(generator);
}

engine::Ref<engine::Object> LoadInDevelopment(const std::string&, engine::AssetKind) {
  return nullptr;
}

std::shared_ptr<engine::SceneLoadOperation> LoadSceneInDevelopment(const std::string&,
                                                                   engine::SceneLoadMode) {
  return nullptr;
}

}  // namespace resources_detail
