// What the game server saw of one HTTP request: the message, whether and how it was enciphered, the
// request text and every way its envelope or members differed from what the client must send.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace servers::game {

struct GameRequestRecord {
  std::string message;                   // the path without its leading "/": "version/check"
  std::string query;                     // as sent
  std::optional<std::int64_t> seconds;   // "_t", present only for an enciphered request
  std::string partContentType;           // of the part "data"
  std::string json;                      // the request text, deciphered and unescaped
  std::vector<std::string> headerNames;  // in the order sent
  std::vector<std::string> problems;     // empty when the request was as the client must send it
};

}  // namespace servers::game
