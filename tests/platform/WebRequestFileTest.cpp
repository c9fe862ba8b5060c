// GET of local file URIs: read from disk, exact bytes, failures that name the path.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "WebTestSupport.h"
#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "platform/web/FileUri.h"

namespace keel::test {

// A component with no behaviour of its own; the routine test adds it to a node because
// StartRoutine is called on a component.
class RoutineHost : public engine::Component {
  KEEL_COMPONENT(RoutineHost, engine::Component)
};
KEEL_REGISTER_COMPONENT(RoutineHost, "keel.test.RoutineHost")

namespace {

using platform::WebOutcome;
using platform::WebRequest;

class WebRequestFileTest : public WebTest {
 protected:
  // Inserts the relative part as it stands, without percent-escaping, so a caller writes it the
  // way a URI needs it: "a%20b%25.txt" for the file stored as "a b%.txt".
  std::string Uri(const std::string& relative) const { return "file://" + (dir / relative); }
  TempDir dir;
};

TEST_F(WebRequestFileTest, ReadsFilesWithTheirExactBytes) {
  struct Case {
    std::string label;
    std::string stored;   // name on disk
    std::string uriPath;  // as written after the folder in the URI
    std::string content;
  };
  // The explicit length 9 keeps the bytes behind the first NUL, which a plain literal would cut
  // off after "a". It spans the eight written bytes and the literal's own terminating NUL, so the
  // file also ends in a zero byte.
  const std::vector<Case> cases = {
      {"binary with NUL and CR LF", "data.bin", "data.bin", std::string("a\0b\r\n\xff\x00z", 9)},
      {"empty", "empty.txt", "empty.txt", ""},
      {"escaped name", "a b%.txt", "a%20b%25.txt", "spaced"},
      {"larger than one read", "big.bin", "big.bin", Pattern(3 * 1024 * 1024 + 17)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    dir.Write(c.stored, c.content);
    auto request = WebRequest::Get(Uri(c.uriPath))->Send();
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(request->Outcome(), WebOutcome::Success) << request->Error();
    EXPECT_EQ(request->Text(), c.content);
    // A file has no HTTP status, yet a successful read reports 200, so callers can test files and
    // downloads the same way.
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->ContentLength(), c.content.size());
    EXPECT_EQ(request->DownloadedBytes(), c.content.size());
    EXPECT_EQ(request->Error(), "");
  }
}

TEST_F(WebRequestFileTest, TakeBodyMovesTheBodyOutOnlyOnceDone) {
  dir.Write("movie.bin", "whole file");
  auto request = WebRequest::Get(Uri("movie.bin"))->Send();
  // No frame has run since Send, so the request is still going. The early take must return nothing
  // and must not cost the later one its bytes.
  EXPECT_TRUE(request->TakeBody().empty()) << "nothing to take while it runs";
  ASSERT_TRUE(RunUntilDone(*request));
  EXPECT_EQ(base::ToString(request->TakeBody()), "whole file");
  EXPECT_TRUE(request->Body().empty());
  // The first take moved the bytes out, so a second one finds an empty body and not another copy.
  EXPECT_TRUE(request->TakeBody().empty());
}

// Names that a URI would otherwise read differently: an escape, a fragment, a query, blanks, non-ASCII.
TEST_F(WebRequestFileTest, FileUriReachesTheFileOfAnyName) {
  // The first name holds a literal "%20". Unless its percent sign is escaped, the URI would lead
  // to "a b.txt" instead.
  const std::vector<std::string> names = {"a%20b.txt", "x#y?z=1.txt", "blank name;+&.txt", "配置 2.json"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string path = dir.Write(name, "content of " + name).string();
    // A raw '#' would end the path early: "x#y?z=1.txt" would be looked up as "x".
    EXPECT_EQ(platform::FileUri(path).find_first_of(" #?"), std::string::npos);
    auto request = WebRequest::Get(platform::FileUri(path))->Send();
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(request->Outcome(), WebOutcome::Success) << request->Error();
    EXPECT_EQ(request->Text(), "content of " + name);
  }
  EXPECT_EQ(platform::FileUri("/pkg/res/a-b_c.~1"), "file:///pkg/res/a-b_c.~1");
}

TEST_F(WebRequestFileTest, FailsAsAConnectionErrorThatNamesThePath) {
  // The folder has to exist, or its case would fail as a missing file and repeat the first one.
  std::filesystem::create_directories(dir.Path() / "folder");
  struct Case {
    std::string label;
    std::string uri;
    std::string named;  // must appear in the error text
  };
  // The last two URIs name no usable local path, one being relative and one having a host, so the
  // error must quote the URI itself.
  const std::vector<Case> cases = {
      {"missing file", Uri("missing.bin"), dir / "missing.bin"},
      {"a folder", Uri("folder"), dir / "folder"},
      {"relative", "file:relative/x.bin", "file:relative/x.bin"},
      {"remote host", "file://server/share/x.bin", "file://server/share/x.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto request = WebRequest::Get(c.uri)->Send();
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(request->Outcome(), WebOutcome::ConnectionError);
    EXPECT_NE(request->Error().find(c.named), std::string::npos) << request->Error();
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_TRUE(request->Body().empty());
  }
}

TEST_F(WebRequestFileTest, StreamsAFileThroughAHandler) {
  struct Case {
    std::string label;
    std::string content;
    std::vector<std::string> events;
  };
  const std::string big = Pattern(1024 * 1024 + 3);
  const std::vector<Case> cases = {
      {"several chunks", big, {"headers 200 " + std::to_string(big.size()), "complete success"}},
      {"empty", "", {"headers 200 0", "complete success"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto handler = std::make_shared<RecordingHandler>();
    // The label doubles as the file name, so "several chunks" also puts a raw blank into the URI.
    // The file is written after Get and before Send, so creating a request must not depend on the
    // file being there.
    auto request = WebRequest::Get(Uri(c.label));
    dir.Write(c.label, c.content);
    request->SetDownloadHandler(handler);
    request->Send();
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(request->Outcome(), WebOutcome::Success) << request->Error();
    EXPECT_EQ(handler->events, c.events);
    EXPECT_EQ(handler->data, c.content);
    // With a handler set, the bytes go to it and the request keeps no body, though DownloadedBytes
    // still counts them.
    EXPECT_TRUE(request->Body().empty());
    EXPECT_EQ(request->DownloadedBytes(), c.content.size());
  }
}

// Sending in an early phase of a frame must not let the pump of that same frame finish the request,
// even when the request was made frames before and a file is read at once.
TEST_F(WebRequestFileTest, CompletionIsNeverVisibleInTheFrameThatSentTheRequest) {
  dir.Write("f.txt", "x");
  auto request = WebRequest::Get(Uri("f.txt"));
  Step(3);
  // -1 means not sent yet. The hook runs in each stepped frame, and the check on this value keeps
  // it from sending again in the second one.
  std::int64_t sentIn = -1;
  engine::World::HookId hook = world().AddFrameHook(engine::FramePhase::Input, [&] {
    if (sentIn >= 0) return;
    sentIn = world().GetTime().frameCount;
    request->Send();
  });
  Step();
  EXPECT_EQ(sentIn, world().GetTime().frameCount);
  EXPECT_FALSE(request->IsDone());
  Step();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Text(), "x");
  // The hook captures locals by reference, so it has to be gone before they leave scope.
  world().RemoveFrameHook(hook);
}

// Notes the frame before and after the await. The URI is taken by value and so lives in the
// coroutine's own state, but the two pointers must stay valid until the routine ends.
engine::Routine LoadText(std::string uri, std::vector<std::int64_t>* frames, std::string* text) {
  frames->push_back(engine::World::Current().GetTime().frameCount);
  auto request = WebRequest::Get(std::move(uri));
  co_await request->Send();
  frames->push_back(engine::World::Current().GetTime().frameCount);
  *text = request->IsDone() ? request->Text() : "not done";
}

TEST_F(WebRequestFileTest, RoutinesResumeOnceTheRequestIsDone) {
  dir.Write("f.txt", "awaited");
  RoutineHost* host = world().CreateNode("host").AddComponent<RoutineHost>();
  std::vector<std::int64_t> frames;
  std::string text;
  Step();
  host->StartRoutine(LoadText(Uri("f.txt"), &frames, &text));
  // The second frame number is stored before the text, but no suspension lies between them, so the
  // text is set by the time this condition is seen to hold.
  ASSERT_TRUE(StepUntil([&] { return frames.size() == 2; }, 10));
  EXPECT_GT(frames[1], frames[0]);
  EXPECT_EQ(text, "awaited");
}

}  // namespace
}  // namespace keel::test
