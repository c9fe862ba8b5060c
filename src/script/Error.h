// A Lua error as the host sees it: the script's message and the stack traceback at the point it was
// raised. Thrown by every call from C++ into a Lua state.
#pragma once

#include <stdexcept>
#include <string>

namespace script {

class Error : public std::runtime_error {
 public:
  // what() is the message, then the traceback on the following lines when there is one.
  Error(std::string message, std::string traceback);

  const std::string& Message() const { return message_; }
  // "stack traceback:\n\t..." as Lua formats it; empty for errors raised before any code ran (syntax).
  const std::string& Traceback() const { return traceback_; }

 private:
  std::string message_;
  std::string traceback_;
};

}  // namespace script
