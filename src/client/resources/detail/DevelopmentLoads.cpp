/*
 * Draws a uniformly random load delay from the limits in EditorConfig, or from fixed defaults when
 * there is no instance.
 */
#include "client/resources/detail/DevelopmentLoads.h"

#include <algorithm>
#include <random>

#include "client/resources/EditorConfig.h"

namespace resources_detail {

namespace {

// EditorConfig's defaults, for a first scene without one.
constexpr double kShortestDelay = 0.01;
constexpr double kLongestDelay = 0.3;

}  // namespace

double DevelopmentLoadDelay() {
  // Seeded once and then shared by later calls.
  static std::mt19937 generator{std::random_device{}()};
  const EditorConfig* config = EditorConfig::Instance();
  // The distribution needs its lower bound not to exceed the upper, so the upper is raised if
  // necessary: limits of 0.5 and 0.3 become 0.5 and 0.5.
  const double shortest = config ? config->minAsyncLoadTime : kShortestDelay;
  const double longest =
      std::max(shortest, config ? static_cast<double>(config->maxAsyncLoadTime) : kLongestDelay);
  return std::uniform_real_distribution<double>(shortest, longest)(generator);
}

}  // namespace resources_detail
