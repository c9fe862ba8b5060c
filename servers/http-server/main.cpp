// keel-http-server --root DIR --port N: serves the files below DIR on 127.0.0.1 (with ranges), for the
// demo where nginx is not installed. Port 0 lets the system pick one; the first line it prints names the
// URL. It serves until SIGINT or SIGTERM.
#include <cstdio>

#include "servers/http/HttpServer.h"
#include "servers/http/ServerMain.h"

int main(int argc, char** argv) {
  const auto options = servers::ReadServerOptions(argc, argv, {"--root", "--port"});
  const std::optional<std::uint16_t> port =
      options ? servers::ParsePort(options->at("--port")) : std::nullopt;
  if (!port) {
    std::fprintf(stderr, "usage: keel-http-server --root DIR --port N\n");
    return 2;
  }
  servers::StopSignals stop;
  servers::HttpServerOptions serving;
  serving.root = options->at("--root");
  serving.port = *port;
  auto server = servers::HttpServer::Start(serving);
  if (!server) {
    std::fprintf(stderr, "keel-http-server: %s: %s\n", serving.root.c_str(), server.Error().c_str());
    return 1;
  }
  std::printf("keel-http-server: HTTP %s\n", (*server)->BaseUrl().c_str());
  std::fflush(stdout);
  stop.Wait();
  (*server)->Stop();
  return 0;
}
