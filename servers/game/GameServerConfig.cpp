/*
 * Turns the JSON configuration into a GameServerConfig and applies it to a running server. Read
 * loads the file and hands its text to Parse, which checks each member it knows through the
 * helpers and stops at the first error. The result is used in two steps: options must go to
 * GameServer::Start, and Apply then sets the replies and faults on the server that came up.
 */
#include "servers/game/GameServerConfig.h"

#include <array>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/json/Json.h"

namespace servers::game {
namespace {

using ConfigResult = base::Result<GameServerConfig>;

// The names are matched exactly, including case. A GameFault without an entry here cannot be
// configured, as ReadFault would call it unknown.
constexpr std::array<std::pair<std::string_view, GameFault>, 7> kFaultNames{{
    {"EmptyBody", GameFault::EmptyBody},
    {"BlankBody", GameFault::BlankBody},
    {"ServerError", GameFault::ServerError},
    {"DelayedReply", GameFault::DelayedReply},
    {"BadBase64", GameFault::BadBase64},
    {"BadCiphertext", GameFault::BadCiphertext},
    {"CloseWithoutReply", GameFault::CloseWithoutReply},
}};

// Checks the range on the full 64 bits, before the callers narrow the number. Without this a port
// of 65536 would turn into 0 in the cast to 16 bits and quietly ask for a system-chosen port.
std::optional<std::int64_t> IntegerIn(const platform::Json& value, std::int64_t low, std::int64_t high) {
  if (!value.IsInt64()) return std::nullopt;
  const std::int64_t number = *value.AsInt64();
  if (number < low || number > high) return std::nullopt;
  return number;
}

// Returns the error text, or nothing on success, so a result that holds a value means failure;
// ReadFault does the same. On an error the table may be half overwritten, which does no harm
// because Parse then drops the whole configuration.
std::optional<std::string> ReadCodes(const platform::Json& value, EncryptCodes& codes) {
  if (!value.IsArray() || value.Size() != codes.size()) return "\"encryptCodes\" must be 32 integers";
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::optional<std::int64_t> code = IntegerIn(value.Items()[i], 1, 32);
    if (!code) return "\"encryptCodes\" must hold integers from 1 to 32";
    codes[i] = static_cast<int>(*code);
  }
  return std::nullopt;
}

std::optional<std::string> ReadFault(const platform::Json& value, GameServerConfig::Fault& fault) {
  const platform::Json* message = value.Find("message");
  const platform::Json* kind = value.Find("fault");
  if (message == nullptr || !message->IsString() || kind == nullptr || !kind->IsString()) {
    return "each of \"faults\" needs the strings \"message\" and \"fault\"";
  }
  fault.message = message->StringValue();
  bool known = false;
  for (const auto& [name, named] : kFaultNames) {
    if (name == kind->StringValue()) {
      fault.fault = named;
      known = true;
    }
  }
  if (!known) return "unknown fault \"" + kind->StringValue() + "\"";
  // A missing "count" or "delayMs" keeps the default already in the Fault: one request, no delay.
  if (const platform::Json* count = value.Find("count")) {
    // The upper bound also limits memory, since GameHttpEndpoint::AddFault queues a body fault
    // once per count.
    const std::optional<std::int64_t> n = IntegerIn(*count, 1, 1000000);
    if (!n) return "\"count\" must be a positive integer";
    fault.count = static_cast<std::size_t>(*n);
  }
  if (const platform::Json* delay = value.Find("delayMs")) {
    const std::optional<std::int64_t> ms = IntegerIn(*delay, 0, 600000);
    if (!ms) return "\"delayMs\" must be an integer from 0 to 600000";
    fault.delay = std::chrono::milliseconds(*ms);
  }
  return std::nullopt;
}

}  // namespace

// Every member is optional: "{}" yields the build's codes, a system-chosen TCP port, echo on, and
// no replies or faults. Members with other names are passed over without an error.
ConfigResult GameServerConfig::Parse(std::string_view text) {
  const base::Result<platform::Json> json = platform::Json::Parse(text);
  if (!json) return ConfigResult::Fail("the configuration is no JSON: " + json.Error());
  if (!json->IsObject()) return ConfigResult::Fail("the configuration is no JSON object");
  GameServerConfig config;
  if (const platform::Json* codes = json->Find("encryptCodes")) {
    if (auto error = ReadCodes(*codes, config.options.codes)) return ConfigResult::Fail(*error);
  }
  if (const platform::Json* replies = json->Find("replies")) {
    if (!replies->IsObject()) return ConfigResult::Fail("\"replies\" must be an object");
    for (const platform::Json::Member& reply : replies->Members()) {
      // "echo" is the one string accepted, and it becomes a reply without text. An object is
      // written back to JSON text from its parsed form.
      if (reply.value.IsString() && reply.value.StringValue() == "echo") {
        config.replies.push_back({reply.name, std::nullopt});
      } else if (reply.value.IsObject()) {
        config.replies.push_back({reply.name, reply.value.ToJson()});
      } else {
        return ConfigResult::Fail("the reply of \"" + reply.name + "\" must be an object or \"echo\"");
      }
    }
  }
  if (const platform::Json* faults = json->Find("faults")) {
    if (!faults->IsArray()) return ConfigResult::Fail("\"faults\" must be an array");
    for (const platform::Json& item : faults->Items()) {
      Fault fault;
      if (auto error = ReadFault(item, fault)) return ConfigResult::Fail(*error);
      config.faults.push_back(std::move(fault));
    }
  }
  if (const platform::Json* port = json->Find("tcpPort")) {
    const std::optional<std::int64_t> number = IntegerIn(*port, 0, 65535);
    if (!number) return ConfigResult::Fail("\"tcpPort\" must be a port number");
    config.options.tcp.port = static_cast<std::uint16_t>(*number);
  }
  if (const platform::Json* echo = json->Find("tcpEcho")) {
    if (!echo->IsBool()) return ConfigResult::Fail("\"tcpEcho\" must be true or false");
    config.options.tcp.echo = *echo->AsBool();
  }
  return config;
}

// Puts the file's path in front of Parse's error, so the message names both the file and the
// member.
ConfigResult GameServerConfig::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return ConfigResult::Fail("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  ConfigResult config = Parse(text.str());
  if (!config) return ConfigResult::Fail(file.string() + ": " + config.Error());
  return config;
}

// Needs a server that Start returned, because it reaches the endpoint through Http(). Replies for
// the same message overwrite each other, the last one winning, whereas faults add up, so a second
// call would queue them again.
void GameServerConfig::Apply(GameServer& server) const {
  for (const Reply& reply : replies) {
    if (reply.json) {
      server.Http().SetReply(reply.message, *reply.json);
    } else {
      server.Http().SetEcho(reply.message);
    }
  }
  for (const Fault& fault : faults)
    server.Http().AddFault(fault.message, fault.fault, fault.count, fault.delay);
}

}  // namespace servers::game
