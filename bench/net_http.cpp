// Round trips of a small request against the game server on 127.0.0.1: GameNet with enciphering (the
// envelope, AES and escaping both ways, a web request per request, frames stepped until the callback)
// against curl's multi interface posting the same text without the envelope to an echo handler.

#include <curl/curl.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "client/config/GameConst.h"
#include "client/net/GameNet.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "platform/web/WebRequestService.h"
#include "servers/game/GameServer.h"

namespace {

// Times one small JSON request at a time over two client roads, each benchmark with a server of
// its own. The first steps a world until GameNet's callback raises a flag; the second drives one
// reused curl handle until no transfer is running. Neither sends again before the last request has
// ended, so the item rate is the inverse of the round-trip time.
constexpr const char* kRequest = R"({"cmd":"ping","seq":12345,"name":"player one"})";

void GameNetEncipheredRoundTrip(benchmark::State& state) {
  engine::World world;
  platform::WebRequestService service(world);
  platform::WebRequestService::SetCurrent(&service);
  auto server = std::move(servers::game::GameServer::Start()).Value();
  server->Http().SetEcho("bench/echo");
  GameNet* net = world.CreateNode("GameNet").AddComponent<GameNet>();
  GameNet::ServerUrl = server->BaseUrl();
  GameConst::IsNetEncrypt = true;
  bool done = false;
  const ReponseDelegate callback = [&](bool ok, const std::string&, int, const std::string&,
                                       const std::string&) {
    // Raised before ok is looked at, so a failed request also ends the waiting loop.
    done = true;
    if (!ok) state.SkipWithError("a request failed");
  };
  for (auto _ : state) {
    // Cleared before sending: a callback that ran inside SendShort would otherwise be wiped out
    // and the loop below would never end.
    done = false;
    net->SendShort(1, "bench/echo", kRequest, true, callback);
    while (!done) world.Step(0.0);
  }
  state.SetItemsProcessed(state.iterations());
  // The service is a local, so the current pointer is cleared before it would dangle.
  platform::WebRequestService::SetCurrent(nullptr);
}

std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
  // curl takes any other count as a write error and aborts the transfer.
  return size * count;
}

void CurlMultiPlainRoundTrip(benchmark::State& state) {
  auto server = std::move(servers::game::GameServer::Start()).Value();
  server->RawHttp().Handle("POST", "/bench/raw", [](const servers::HttpRequest& request) {
    servers::HttpResponse response;
    response.body = request.body;
    return response;
  });
  const std::string url = server->BaseUrl() + "bench/raw";
  CURLM* multi = curl_multi_init();
  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // curl keeps this pointer without copying the text; the literal outlives every transfer.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kRequest);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
  for (auto _ : state) {
    curl_multi_add_handle(multi, easy);
    int running = 1;
    while (running > 0) {
      curl_multi_perform(multi, &running);
      if (running > 0) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // A handle still in the multi cannot be added again; taking it out lets the next pass restart
    // it, with the multi's cached connection open to reuse.
    curl_multi_remove_handle(multi, easy);
  }
  curl_easy_cleanup(easy);
  curl_multi_cleanup(multi);
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(GameNetEncipheredRoundTrip)->UseRealTime();
BENCHMARK(CurlMultiPlainRoundTrip)->UseRealTime();

}  // namespace
