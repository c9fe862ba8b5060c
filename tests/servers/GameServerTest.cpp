// The game server's configuration file and the keel-game-server executable that the demo runs.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

#include "RawClient.h"
#include "TempDir.h"
#include "servers/game/GameServerConfig.h"
#include "servers/game/TcpFrames.h"

// POSIX leaves this declaration to the program; posix_spawn gets it so that the child inherits the
// environment.
extern char** environ;

namespace keel::test {
namespace {

using servers::game::GameServerConfig;

struct ConfigCase {
  // Becomes part of the test's name through the generator below, so gtest needs it unique and made
  // of letters, digits or underscores.
  const char* name;
  const char* text;
  const char* error;  // empty when the text is a valid configuration
};

// gtest finds this through the argument's namespace and prints the case name where it would
// otherwise dump the struct's raw contents.
void PrintTo(const ConfigCase& c, std::ostream* os) {
  *os << c.name;
}

class GameServerConfigTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(GameServerConfigTest, ParsesOrNamesTheWrongMember) {
  const ConfigCase& c = GetParam();
  const base::Result<GameServerConfig> config = GameServerConfig::Parse(c.text);
  // A non-empty `error` is a fragment that the message must contain, not the full message.
  if (*c.error == '\0') {
    EXPECT_TRUE(config.Ok()) << config.Error();
  } else {
    ASSERT_FALSE(config.Ok());
    EXPECT_NE(config.Error().find(c.error), std::string::npos) << config.Error();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, GameServerConfigTest,
    ::testing::Values(
        ConfigCase{"Empty", "{}", ""},
        ConfigCase{"Full",
                   R"({"replies":{"version/check":{"code":0},"echo":"echo"},)"
                   R"("faults":[{"message":"echo","fault":"DelayedReply","count":2,"delayMs":50}],)"
                   R"("tcpPort":0,"tcpEcho":false})",
                   ""},
        ConfigCase{"ShortCodeTable", R"({"encryptCodes":[1,2,3]})", "\"encryptCodes\" must be 32 integers"},
        ConfigCase{"CodeOutOfRange",
                   R"({"encryptCodes":[0,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]})",
                   "from 1 to 32"},
        ConfigCase{"UnknownFault", R"({"faults":[{"message":"m","fault":"Explode"}]})",
                   "unknown fault \"Explode\""},
        ConfigCase{"ReplyNotObject", R"({"replies":{"m":3}})", "the reply of \"m\""},
        ConfigCase{"NotJson", "{", "no JSON"}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

// The HTTP port in the banner "keel-game-server: HTTP http://127.0.0.1:PORT/ ...", or 0.
std::uint16_t BannerPort(const std::string& banner) {
  const std::string prefix = "http://127.0.0.1:";
  const std::size_t at = banner.find(prefix);
  if (at == std::string::npos) return 0;
  // strtoul stops at the slash after the port and gives 0 when no digits follow the prefix, which
  // the caller treats like a missing banner.
  return static_cast<std::uint16_t>(std::strtoul(banner.c_str() + at + prefix.size(), nullptr, 10));
}

TEST(GameServerExecutableTest, ServesTheConfiguredVersionReplyUntilStopped) {
  TempDir folder;
  const std::string configPath = (folder.Path() / "game.json").string();
  // The temporary stream is destroyed at the end of this statement, so the file is flushed and
  // closed before the server starts.
  std::ofstream(configPath) << R"({"replies":{"echo":"echo"}})";
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe, from which the test reads the banner.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // Port 0 lets the server take a free port itself and name it, so no other test can take it first.
  const char* argv[] = {KEEL_GAME_SERVER_PATH, "--port", "0", "--config", configPath.c_str(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, KEEL_GAME_SERVER_PATH, &actions, nullptr, const_cast<char**>(argv), environ),
            0);
  // The parent must drop its write end as well; while that stays open, the read loop below would
  // never see end of file if the server exited without a banner.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);

  // The first line says where it listens; it comes once both endpoints are up.
  std::string banner;
  char c = 0;
  while (::read(out[0], &c, 1) == 1 && c != '\n') banner += c;
  ::close(out[0]);
  const std::uint16_t port = BannerPort(banner);
  ASSERT_NE(port, 0) << banner;

  testsupport::RawClient client(port);
  ASSERT_TRUE(client.Connected());
  const std::string body =
      "--b\r\nContent-Disposition: form-data; name=\"data\"\r\n"
      "Content-Type: application/json;charset=utf-8\r\n\r\n{\"hi\":1}\r\n--b--\r\n";
  ASSERT_TRUE(
      client.Send("POST /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                  "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: " +
                  std::to_string(body.size()) + "\r\n\r\n" + body));
  ASSERT_TRUE(client.ReadToEnd());
  EXPECT_NE(client.Received().find("200"), std::string::npos);
  // The "echo" reply returns the form data percent-encoded: %7b is {, %22 is a double quote, %3a
  // is a colon and %7d is }, so this is {"hi":1}.
  EXPECT_NE(client.Received().find("%7b%22hi%22%3a1%7d"), std::string::npos) << client.Received();

  ::kill(pid, SIGTERM);
  // SIGTERM has to lead to an orderly exit: a process that the signal kills outright fails
  // WIFEXITED, whatever its status.
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(GameServerExecutableTest, RefusesArgumentsItDoesNotKnow) {
  // `x` is no port number, so the program must end by itself with status 2; if it started serving
  // instead, waitpid would block.
  const char* argv[] = {KEEL_GAME_SERVER_PATH, "--port", "x", nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, KEEL_GAME_SERVER_PATH, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

}  // namespace
}  // namespace keel::test
