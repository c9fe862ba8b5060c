// The delay of the loaders' development paths, taken only while bundles are off.
#pragma once

namespace resources_detail {

// A random time between the development settings' shortest and longest load delay, in seconds (their
// defaults without an EditorConfig).
double DevelopmentLoadDelay();

}  // namespace resources_detail
