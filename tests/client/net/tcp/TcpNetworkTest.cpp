// The scripts' TCP connection against the game server's TCP endpoint on 127.0.0.1, frame by frame: how
// the stream is cut into packets whatever its chunking, the close codes and texts, reconnects that carry
// nothing of the old connection, and handler errors. These tests also run under ThreadSanitizer.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "client/net/tcp/QoTcpNetwork.h"
#include "servers/game/GameTcpServer.h"
#include "servers/game/TcpFrames.h"

namespace keel::test {
namespace {

using servers::game::Frame;
using servers::game::GameTcpServer;
namespace TcpPlay = servers::game::TcpPlay;

// An upper limit and not a pause: each wait ends as soon as its condition holds, so only a failing
// test takes this long.
constexpr std::chrono::milliseconds kWait{5000};
// The header counts towards this limit too. With a 4-byte header, the largest payload that fits is
// 1020 bytes.
constexpr int kReceiveBuffer = 1024;

// One record type serves both callbacks, so a single vector keeps connects and closes in the order
// they were reported.
struct Event {
  std::string kind;  // "connect" or "closed"
  // 0 means a successful connect; the failures and closes in these tests have negative codes.
  int result = 0;
  std::string msg;
};

class TcpNetworkTest : public EngineTest {
 protected:
  // Starts the server and hooks up the handlers. A fatal assertion cannot be used in a
  // constructor, so a failed start is only noted here and SetUp stops the test on the empty server
  // pointer.
  TcpNetworkTest() {
    auto started = GameTcpServer::Start({0, false});
    EXPECT_TRUE(started.Ok()) << started.Error();
    if (started.Ok()) server = std::move(started).Value();
    network = std::make_unique<Networks::QoTcpNetwork>(4096, kReceiveBuffer);
    network->SetOnConnect([this](Networks::QoNetworkBase*, int result, const std::string& msg) {
      events.push_back({"connect", result, msg});
    });
    network->SetOnClosed([this](Networks::QoNetworkBase*, int result, const std::string& msg) {
      events.push_back({"closed", result, msg});
    });
    // Packets gather in batch until Update closes it, so a test can tell whether they came in one
    // UpdateNetwork call or in several.
    network->ReceivePkgHandle = [this](const base::Bytes& packet) {
      batch.push_back(base::ToString(packet));
    };
  }
  void SetUp() override { ASSERT_TRUE(server); }

  // One frame as the scripts see it: UpdateNetwork after a step; the packets of this call go to `packets`
  // as one batch.
  void Update() {
    Step();
    network->UpdateNetwork();
    // A frame without packets leaves no entry, so batches.size() counts only the calls that
    // delivered something.
    if (!batch.empty()) batches.push_back(std::move(batch));
    // A vector that has been moved from is in an unspecified state, so it is cleared before the
    // next frame adds to it.
    batch.clear();
  }
  // Runs frames until the condition holds or kWait has passed. The condition is tested first, so
  // one that already holds costs no frame. The yield gives the network threads a chance to run
  // between frames.
  bool UpdateUntil(const std::function<bool()>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (!holds()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Update();
      std::this_thread::yield();
    }
    return true;
  }
  // Joins the batches in order, for checks where it does not matter which frame brought a packet.
  std::vector<std::string> Packets() const {
    std::vector<std::string> all;
    for (const auto& b : batches) all.insert(all.end(), b.begin(), b.end());
    return all;
  }
  bool ConnectAndWait() {
    // The events of an earlier connection come first, so that only this one's connect counts.
    Update();
    // Taken before Connect, so that a reconnect waits for one connection more than there were:
    // with one known to the server, it waits for the second.
    const std::size_t connections = server->ConnectionCount();
    const std::size_t before = events.size();
    network->SetHostPort("127.0.0.1", server->Port());
    network->Connect();
    // Looks only at events from index before onwards, so an older connect cannot satisfy the wait.
    auto connected = [&] {
      for (std::size_t i = before; i < events.size(); ++i) {
        if (events[i].kind == "connect") return true;
      }
      return false;
    };
    // Both ends must agree. A loopback connect can complete on the client before the server has
    // accepted it, and the tests address the server's connections by index right afterwards.
    return UpdateUntil(connected) && events.back().kind == "connect" && events.back().result == 0 &&
           server->WaitForConnections(connections + 1, kWait);
  }
  bool HasEvent(const std::string& kind, int result) const {
    for (const Event& e : events) {
      if (e.kind == kind && e.result == result) return true;
    }
    return false;
  }

  std::unique_ptr<GameTcpServer> server;
  // Declared after server and therefore destroyed before it, so the client shuts down while the
  // server still exists.
  std::unique_ptr<Networks::QoTcpNetwork> network;
  std::vector<Event> events;
  std::vector<std::string> batch;
  std::vector<std::vector<std::string>> batches;
};

TEST_F(TcpNetworkTest, ConnectsSendsWholeFramesAndReportsTheCloseInOrder) {
  ASSERT_TRUE(ConnectAndWait());
  EXPECT_EQ(events[0].msg, "Connect successfully");
  EXPECT_TRUE(network->IsConnect());

  // The two sends use the byte and the string overload; both must reach the server as whole
  // frames, in order.
  network->SendMessage(base::ToBytes(Frame("ping")));
  network->SendMessage(Frame("玩家"));
  ASSERT_TRUE(server->WaitForFrames(0, 2, kWait));
  EXPECT_EQ(server->Frames(0), (std::vector<std::string>{"ping", "玩家"}));

  network->Close();
  // The state changes inside Close, but the events wait for the next Update.
  EXPECT_FALSE(network->IsConnect());
  Update();
  // The three are the connect, the end of the receive thread and the close itself.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].kind, "closed");
  EXPECT_EQ(events[1].result, -3);  // the receive thread's own event comes first
  EXPECT_EQ(events[2].result, -5);
  EXPECT_EQ(events[2].msg, "Disconnected!");
  EXPECT_TRUE(server->WaitForPeerClosed(0, kWait));
}

struct ChunkCase {
  const char* name;
  std::vector<std::string> writes;
  // The lists are cumulative: entry i holds every packet since the start of the test, not just
  // those of write i. SecondFrameIncomplete therefore expects "one" first and then "one",
  // "second".
  std::vector<std::vector<std::string>> complete;  // the packets delivered once each write arrived
  bool oneBatch;                                   // the last write's packets come in one UpdateNetwork
};

void PrintTo(const ChunkCase& c, std::ostream* os) {
  *os << c.name;
}

class TcpChunkingTest : public TcpNetworkTest, public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(TcpChunkingTest, PacketsComeWholeAndOnlyWhenComplete) {
  const ChunkCase& c = GetParam();
  ASSERT_TRUE(ConnectAndWait());
  for (std::size_t i = 0; i < c.writes.size(); ++i) {
    const std::size_t batchesBefore = batches.size();
    ASSERT_TRUE(server->Write(0, c.writes[i]));
    // The wait accepts too many packets as well, so that a surplus is reported by the comparison
    // below and not as a timeout. Where nothing is expected yet it returns at once, and the five
    // frames after it do the checking.
    ASSERT_TRUE(UpdateUntil([&] { return Packets().size() >= c.complete[i].size(); })) << "write " << i;
    // Nothing past the received bytes comes out, however many frames pass.
    for (int frame = 0; frame < 5; ++frame) Update();
    EXPECT_EQ(Packets(), c.complete[i]) << "after write " << i;
    // Only the last write is checked for this, because the count was taken just before it was
    // sent.
    if (c.oneBatch && i + 1 == c.writes.size()) {
      EXPECT_EQ(batches.size(), batchesBefore + 1);
    }
  }
}

// In SecondFrameIncomplete the first six bytes of the second frame are its 4-byte header and "se";
// "cond" follows in the next write. ZeroLength expects an empty packet to be delivered, not
// dropped. LargestFrame is 4 + 1020 bytes and fills the receive buffer exactly.
INSTANTIATE_TEST_SUITE_P(
    Chunkings, TcpChunkingTest,
    ::testing::Values(
        ChunkCase{"OneFrame", {Frame("hello")}, {{"hello"}}, true},
        ChunkCase{"SplitHeader", TcpPlay::SplitHeader("hello", 2), {{}, {"hello"}}, true},
        ChunkCase{"HeaderWithPartOfPayload",
                  TcpPlay::HeaderWithPartOfPayload("hello world", 5),
                  {{}, {"hello world"}},
                  true},
        ChunkCase{"TwoFramesInOneWrite", TcpPlay::TwoFramesInOneWrite("one", "two"), {{"one", "two"}}, true},
        ChunkCase{"SecondFrameIncomplete",
                  {Frame("one") + Frame("second").substr(0, 6), Frame("second").substr(6)},
                  {{"one"}, {"one", "second"}},
                  true},
        ChunkCase{"ZeroLength", TcpPlay::HeaderOnly(0), {{""}}, true},
        ChunkCase{"LargestFrame",
                  {Frame(std::string(kReceiveBuffer - 4, 'x'))},
                  {{std::string(kReceiveBuffer - 4, 'x')}},
                  true}),
    [](const ::testing::TestParamInfo<ChunkCase>& info) { return std::string(info.param.name); });

struct CloseCase {
  const char* name;
  // What the server does to its connection 0 once the client is connected.
  std::function<void(GameTcpServer&)> play;
  int result;
  // Only the beginning of the text is compared, so anything that follows it is left open.
  const char* msgStart;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
  *os << c.name;
}

class TcpCloseTest : public TcpNetworkTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(TcpCloseTest, TheReceiveThreadEndsWithItsCodeAndText) {
  const CloseCase& c = GetParam();
  ASSERT_TRUE(ConnectAndWait());
  c.play(*server);
  // Event 0 is the connect, so the close is the second event.
  ASSERT_TRUE(UpdateUntil([&] { return events.size() >= 2; }));
  EXPECT_EQ(events[1].kind, "closed");
  EXPECT_EQ(events[1].result, c.result);
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // for a prefix.
  EXPECT_EQ(events[1].msg.rfind(c.msgStart, 0), 0u) << events[1].msg;
  EXPECT_FALSE(network->IsConnect());
  EXPECT_TRUE(Packets().empty());
}

// Only the orderly close gives -3; the reset and both bad headers give -4. The -5 in
// NegativeLength is a frame length, not a close code. OversizeHeader announces 1024 bytes, which
// with the header makes 1028 against a buffer of 1024, and it is refused from the header alone.
INSTANTIATE_TEST_SUITE_P(
    Closes, TcpCloseTest,
    ::testing::Values(
        CloseCase{"Graceful", [](GameTcpServer& s) { s.Close(0, GameTcpServer::Closing::Graceful); }, -3,
                  "receive from server 0 bytes,closed it\nObject name: 'DisposeEX'."},
        CloseCase{"Abortive", [](GameTcpServer& s) { s.Close(0, GameTcpServer::Closing::Abortive); }, -4,
                  "Unknow exception, readLen < 0"},
        CloseCase{"NegativeLength", [](GameTcpServer& s) { s.Write(0, TcpPlay::HeaderOnly(-5)[0]); }, -4,
                  "Receive a frame of negative length:-5"},
        CloseCase{"OversizeHeader",
                  [](GameTcpServer& s) { s.Write(0, TcpPlay::HeaderOnly(kReceiveBuffer)[0]); }, -4,
                  "Receive from sever no enough buff size:1028"}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(TcpNetworkTest, ConnectOnAnOpenConnectionClosesItFirst) {
  ASSERT_TRUE(ConnectAndWait());
  // With the first connect removed, the indexes below count from the second call.
  events.clear();
  ASSERT_TRUE(ConnectAndWait());
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].result, -3);
  // The code is the same as when the server closes, but the text differs, so the text tells a
  // local close from a remote one.
  EXPECT_EQ(events[0].msg, "receive stopped: the socket was closed");
  EXPECT_EQ(events[1].result, -5);
  EXPECT_EQ(events[2].kind, "connect");
}

TEST_F(TcpNetworkTest, AReconnectCarriesNothingOfTheOldConnection) {
  // A frame queued for a connection that closes before it went out must not go out on the next one:
  // it goes on the first connection or nowhere.
  network->SetHostPort("127.0.0.1", server->Port());
  network->Connect();
  // Sent without waiting for the connect to be reported, so the frame may still be in the queue
  // when Close comes.
  network->SendMessage(Frame("stale frame"));
  network->Close();
  ASSERT_TRUE(ConnectAndWait());
  network->SendMessage(Frame("fresh"));
  // The first attempt may or may not have reached the server, so the index of the new connection
  // is not known and every connection is searched.
  std::size_t fresh = 0;
  ASSERT_TRUE(UpdateUntil([&] {
    for (std::size_t i = 0; i < server->ConnectionCount(); ++i) {
      const std::vector<std::string> frames = server->Frames(i);
      if (std::find(frames.begin(), frames.end(), "fresh") != frames.end()) {
        fresh = i;
        return true;
      }
    }
    return false;
  }));
  // The whole list is compared, so a stale frame before or after the fresh one would fail the
  // test.
  EXPECT_EQ(server->Frames(fresh), std::vector<std::string>{"fresh"});
}

// Dispose is not final for the queue: it can be filled and emptied again, which a connection that
// is closed and reopened relies on. Two rounds are run because a Dispose that works only once
// would pass a single one.
TEST(MessageQueueTest, EveryDisposeEmptiesTheQueueAndItKeepsWorking) {
  Networks::MessageQueue queue(10);
  queue.Add(base::ToBytes("one"));
  queue.Dispose();
  EXPECT_TRUE(queue.Empty());
  queue.Add(base::ToBytes("two"));
  queue.Dispose();
  EXPECT_TRUE(queue.Empty());
  queue.Add(base::ToBytes("three"));
  std::vector<base::Bytes> moved;
  // MoveTo hands over the entries and leaves the queue empty, so no frame can be taken twice.
  queue.MoveTo(moved);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(base::ToString(moved[0]), "three");
  EXPECT_TRUE(queue.Empty());
}

// A loopback connect may finish before the Close comes (then its success is reported first); what may never
// happen is a completion reported after the Close.
TEST_F(TcpNetworkTest, ACloseDuringTheConnectDiscardsItsCompletion) {
  network->SetHostPort("127.0.0.1", server->Port());
  network->Connect();
  network->Close();
  // Twenty frames give a late completion time to show itself; it would then be the last event in
  // place of the close.
  for (int frame = 0; frame < 20; ++frame) Update();
  ASSERT_TRUE(HasEvent("closed", -5));
  EXPECT_EQ(events.back().kind, "closed");
  EXPECT_EQ(events.back().result, -5);
  EXPECT_FALSE(network->IsConnect());
}

TEST_F(TcpNetworkTest, ARefusedConnectReportsMinusFour) {
  // The port has to be read before the server is destroyed. Afterwards nothing listens there, and
  // the system refuses the connect.
  const std::uint16_t port = server->Port();
  server.reset();
  network->SetHostPort("127.0.0.1", port);
  network->Connect();
  ASSERT_TRUE(UpdateUntil([&] { return !events.empty(); }));
  EXPECT_EQ(events[0].kind, "connect");
  EXPECT_EQ(events[0].result, -4);
  // The rest of the text may vary, so only this word is looked for.
  EXPECT_NE(events[0].msg.find("refused"), std::string::npos) << events[0].msg;
}

TEST_F(TcpNetworkTest, AHandlerErrorIsLoggedAndTheBatchGoesOn) {
  int calls = 0;
  network->ReceivePkgHandle = [&](const base::Bytes& packet) {
    // The counter goes up before the throw, so the wait for three calls includes the packet that
    // failed.
    if (++calls == 1) throw std::runtime_error("bad packet");
    batch.push_back(base::ToString(packet));
  };
  std::vector<std::string> texts;
  network->ReceivePkgStringHandle = [&](const std::string& text) { texts.push_back(text); };
  ASSERT_TRUE(ConnectAndWait());
  ASSERT_TRUE(server->Write(0, Frame("one") + Frame("two") + Frame("三")));
  ASSERT_TRUE(UpdateUntil([&] { return calls == 3; }));

  EXPECT_EQ(Packets(), (std::vector<std::string>{"two", "三"}));
  // The text handler runs after the packet handler for the same packet and is skipped when that
  // one throws, so "one" is absent from both lists.
  EXPECT_EQ(texts, (std::vector<std::string>{"two", "三"}));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Got the fucking exception :bad packet"));
}

TEST_F(TcpNetworkTest, NullFramesAreIgnoredAndTheDestructorJoinsAConnectedClient) {
  ASSERT_TRUE(ConnectAndWait());
  // An empty optional is the null frame: it is logged and dropped, with no exception to the
  // caller.
  network->SendMessage(std::optional<base::Bytes>());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "QoTcpNetwork: SendMessage: the frame is null"));
  // Destroys the client without a Close while its connection is open. The server must then see the
  // peer go, and the test can end only if the destructor returns.
  network.reset();
  EXPECT_TRUE(server->WaitForPeerClosed(0, kWait));
}

}  // namespace
}  // namespace keel::test
