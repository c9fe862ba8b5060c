/*
 * Turns each POST for a configured message into a record, a verdict and a reply. Serve stores the
 * route and registers a handler that runs Answer, which collects problems in a GameRequestRecord,
 * records it, and then refuses, plays a queued body fault or replies. The key derived from the
 * query's seconds serves both directions: it deciphers the request and enciphers the reply.
 * Routes, queued body faults and records are shared between handlers and callers, so mutex_ guards
 * them, and changed_ wakes those waiting for records.
 */
#include "servers/game/GameHttpEndpoint.h"

#include <charconv>

#include "servers/game/FormEscape.h"
#include "servers/game/VersionCheckRequest.h"

namespace servers::game {
namespace {

constexpr std::string_view kPartName = "data";
constexpr std::string_view kPartType = "application/json;charset=utf-8";
constexpr std::string_view kVersionCheck = "version/check";
// Base64 of 15 bytes: no whole cipher block, so no key deciphers it.
constexpr std::string_view kBadCiphertext = "AAAAAAAAAAAAAAAAAAAA";
// The characters % and * lie outside the Base64 alphabet, so this fails at decoding, before any
// cipher step.
constexpr std::string_view kBadBase64 = "%%not*base64%%";

// Returns nothing in two different cases: an empty query marks a plain request and is no problem,
// while a malformed one is added to problems. "_t=12" gives 12; "_t=12x" fails because from_chars
// stops before the end, and "_t=" fails because it finds no digit.
std::optional<std::int64_t> ParseSeconds(std::string_view query, std::vector<std::string>& problems) {
  if (query.empty()) return std::nullopt;
  constexpr std::string_view kPrefix = "_t=";
  std::int64_t seconds = 0;
  const std::string_view digits = query.starts_with(kPrefix) ? query.substr(kPrefix.size()) : query;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
  // The prefix is tested again because a bare "12" parses as a number and must still be rejected.
  // A number too large for 64 bits also ends here, through error.
  if (!query.starts_with(kPrefix) || error != std::errc() || end != digits.data() + digits.size()) {
    problems.push_back("the query \"" + std::string(query) + "\" is not \"_t=\" and the seconds");
    return std::nullopt;
  }
  return seconds;
}

void CheckHeaders(const HttpRequest& request, GameRequestRecord& record) {
  for (const HttpHeaders::Field& field : request.headers.Fields()) {
    record.headerNames.push_back(field.name);
    if (EqualsIgnoreCase(field.name, "Expect") || EqualsIgnoreCase(field.name, "Cookie")) {
      record.problems.push_back("the request carries a " + field.name + " header");
    }
  }
}

// The text of the part "data", or nothing when the form is not the one part the client must send.
std::optional<std::string> ReadPart(const HttpRequest& request, GameRequestRecord& record) {
  if (!MultipartForm::IsForm(request.headers.Find("Content-Type").value_or(""))) {
    record.problems.push_back("the body is no multipart form");
    return std::nullopt;
  }
  const auto& parts = request.form.Parts();
  if (parts.size() != 1 || parts[0].name != kPartName) {
    record.problems.push_back("the form does not hold exactly the one part \"data\"");
    return std::nullopt;
  }
  record.partContentType = parts[0].contentType;
  // A wrong type is only noted. The data is still returned, so the record can show the request
  // text although the request will be refused.
  if (parts[0].contentType != kPartType) {
    record.problems.push_back("the part \"data\" has the type \"" + parts[0].contentType + "\"");
  }
  return parts[0].data;
}

HttpResponse Refuse(const GameRequestRecord& record) {
  HttpResponse response;
  response.status = 400;
  response.headers.Add("Content-Type", "text/plain");
  for (const std::string& problem : record.problems) response.body += problem + "\n";
  return response;
}

}  // namespace

GameHttpEndpoint::GameHttpEndpoint(HttpServer& server, const EncryptCodes& codes)
    : server_(server), cipher_(codes) {}

void GameHttpEndpoint::SetReply(const std::string& message, std::string json) {
  Serve(message, std::move(json));
}

void GameHttpEndpoint::SetEcho(const std::string& message) {
  Serve(message, std::nullopt);
}

// Setting a message again replaces its stored reply. The route is stored before the handler is
// registered, so Answer finds it from the first request on.
void GameHttpEndpoint::Serve(const std::string& message, std::optional<std::string> reply) {
  {
    std::lock_guard lock(mutex_);
    routes_[message] = Route{std::move(reply)};
  }
  // The handler keeps a pointer to this endpoint, so the endpoint must still exist whenever the
  // server runs it.
  server_.Handle("POST", "/" + message,
                 [this, message](const HttpRequest& request) { return Answer(message, request); });
}

// Splits the faults by who plays them: status, delay and closing go to the HttpServer under the
// path, while faults of the body wait here until Answer takes them. The delay matters for
// DelayedReply alone.
void GameHttpEndpoint::AddFault(const std::string& message, GameFault fault, std::size_t count,
                                std::chrono::milliseconds delay) {
  const std::string path = "/" + message;
  switch (fault) {
    case GameFault::ServerError:
      server_.AddFault(path, HttpFault::ErrorStatus(500), count);
      return;
    case GameFault::DelayedReply:
      server_.AddFault(path, HttpFault::Delay(delay), count);
      return;
    case GameFault::CloseWithoutReply:
      server_.AddFault(path, HttpFault::CloseWithoutReply(), count);
      return;
    case GameFault::EmptyBody:
    case GameFault::BlankBody:
    case GameFault::BadBase64:
    case GameFault::BadCiphertext:
      break;
  }
  std::lock_guard lock(mutex_);
  // One entry per request: a count of 3 makes the next three accepted requests take this fault,
  // after those already queued.
  for (std::size_t i = 0; i < count; ++i) bodyFaults_[message].push_back(fault);
}

// Hands out faults in the order they were added. A used-up queue stays in the map, hence the test
// for empty as well as for absent.
std::optional<GameFault> GameHttpEndpoint::TakeBodyFault(const std::string& message) {
  std::lock_guard lock(mutex_);
  auto found = bodyFaults_.find(message);
  if (found == bodyFaults_.end() || found->second.empty()) return std::nullopt;
  const GameFault fault = found->second.front();
  found->second.pop_front();
  return fault;
}

HttpResponse GameHttpEndpoint::Answer(const std::string& message, const HttpRequest& request) {
  GameRequestRecord record;
  record.message = message;
  record.query = request.query;
  record.seconds = ParseSeconds(request.query, record.problems);
  CheckHeaders(request, record);
  const std::optional<std::string> part = ReadPart(request, record);
  // No seconds means no key, and the missing key then marks the whole exchange as plain, reply
  // included.
  const std::optional<CipherKey> key =
      record.seconds ? std::optional<CipherKey>(cipher_.KeyFor(*record.seconds)) : std::nullopt;
  if (part && key) {
    // An empty part is how the client sends an empty request text.
    base::Result<std::string> plain = part->empty() ? std::string() : cipher_.Decrypt(*part, *key);
    if (plain) {
      record.json = FormUnescape(*plain);
    } else {
      record.problems.push_back("the part \"data\" does not decipher: " + plain.Error());
    }
  } else if (part) {
    // Without a key the text is kept as it came, with no unescaping.
    record.json = *part;
  }
  // The members are checked only while the envelope is faultless; otherwise json may be empty or
  // still enciphered, and the check would add misleading problems.
  if (message == kVersionCheck && record.problems.empty()) {
    for (std::string& problem : CheckVersionRequest(record.json))
      record.problems.push_back(std::move(problem));
  }
  // Recorded before the outcome is chosen, so refused and faulted requests count in WaitForRecords
  // too. A copy is passed because the record is still needed below.
  Record(record);
  if (!record.problems.empty()) return Refuse(record);

  HttpResponse response;
  response.headers.Add("Content-Type", "text/plain;charset=utf-8");
  // Reached only by accepted requests, so a refused one uses up no body fault. EmptyBody matches
  // none of the tests below and leaves the body empty.
  if (const std::optional<GameFault> fault = TakeBodyFault(message)) {
    if (*fault == GameFault::BlankBody) response.body = " ";
    if (*fault == GameFault::BadBase64) response.body = kBadBase64;
    if (*fault == GameFault::BadCiphertext) response.body = kBadCiphertext;
    return response;
  }
  std::string reply;
  {
    // The reply is copied under the lock because a setter may replace the route meanwhile;
    // escaping and enciphering then run without it.
    std::lock_guard lock(mutex_);
    const Route& route = routes_[message];
    reply = route.reply.value_or(record.json);
  }
  const std::string escaped = FormEscape(reply);
  response.body = key ? cipher_.Encrypt(escaped, *key) : escaped;
  return response;
}

void GameHttpEndpoint::Record(GameRequestRecord record) {
  {
    std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
  }
  changed_.notify_all();
}

std::vector<GameRequestRecord> GameHttpEndpoint::Records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

// The count is a total since the endpoint was made, as records are never removed. Returns at once
// when it is already reached, and false if the time runs out first.
bool GameHttpEndpoint::WaitForRecords(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return records_.size() >= count; });
}

}  // namespace servers::game
