/*
 * Builds the what() text in the base first, then moves message and traceback into members.
 */
#include "script/Error.h"

#include <utility>

namespace script {

Error::Error(std::string message, std::string traceback)
    : std::runtime_error(traceback.empty() ? message : message + "\n" + traceback),
      message_(std::move(message)),
      traceback_(std::move(traceback)) {}

}  // namespace script
