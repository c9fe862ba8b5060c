// Failing the platform way: the error text, which carries its context, is logged and handed back as a value.
#pragma once

#include <string>
#include <utility>

#include "engine/Log.h"
#include "platform/Bytes.h"

namespace platform {

template <class T>
Result<T> LoggedFailure(std::string text) {
  engine::Log::Error(text);
  return Result<T>::Fail(std::move(text));
}

}  // namespace platform
