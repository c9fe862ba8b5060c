#include "engine/LogMessages.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr const char* kDomain = "LogMessages";
constexpr int kMaxFrames = 64;
// What a subscriber writes while told of a message is delivered too (depth 1); what it writes while
// told of that reaches the sinks only, so a subscriber that logs cannot feed itself without end.
constexpr int kMaxDeliveredDepth = 1;

// Dynamic initialisation runs on the thread that enters main, before any other thread exists.
const std::thread::id kMainThread = std::this_thread::get_id();

struct Message {
  std::string line;
  std::string stack;
  base::LogLevel level = base::LogLevel::Info;
  int depth = 0;
};

struct Hub {
  std::mutex mutex;  // guards the queue and the subscribers
  std::deque<Message> queue;
  std::vector<std::shared_ptr<const LogMessages::Subscriber>> subscribers;
  // Main thread only: the depth of the message being delivered, -1 outside a delivery.
  int deliveringDepth = -1;
};

// Never destroyed, like the log: statics that log while the process ends may reach it.
Hub& TheHub() {
  static Hub* const hub = new Hub;
  return *hub;
}

bool OnMainThread() {
  return std::this_thread::get_id() == kMainThread;
}

// "module(symbol+0x1f) [0x...]" as glibc writes a frame, with the symbol demangled when it has one.
std::string DescribeFrame(const char* frame) {
  std::string text(frame);
  const std::size_t open = text.find('(');
  const std::size_t plus = text.find('+', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
  const std::string mangled = text.substr(open + 1, plus - open - 1);
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
  if (status != 0 || !demangled) return text;
  return text.replace(open + 1, mangled.size(), demangled.get());
}

// The stack of the thread that logs, without the frames of this file.
[[gnu::noinline]] std::string CaptureStack() {
  constexpr int kOwnFrames = 2;  // CaptureStack and OnEntry
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  if (count <= kOwnFrames) return {};
  std::unique_ptr<char*, decltype(&std::free)> symbols(
      backtrace_symbols(frames + kOwnFrames, count - kOwnFrames), &std::free);
  std::string stack;
  for (int i = 0; i < count - kOwnFrames; ++i) {
    stack.append(symbols ? DescribeFrame(symbols.get()[i]) : std::string("?")).append("\n");
  }
  return stack;
}

[[gnu::noinline]] void OnEntry(const base::LogEntry& entry) {
  Hub& hub = TheHub();
  const bool main = OnMainThread();
  const int depth = main && hub.deliveringDepth >= 0 ? hub.deliveringDepth + 1 : 0;
  if (depth > kMaxDeliveredDepth) return;
  Message message{entry.Line(), CaptureStack(), entry.level, depth};
  {
    std::lock_guard lock(hub.mutex);
    hub.queue.push_back(std::move(message));
  }
  if (main) LogMessages::DeliverPending();
}

}  // namespace

void LogMessages::Subscribe(Subscriber subscriber) {
  if (!subscriber) return;
  static std::once_flag listening;
  std::call_once(listening, [] { base::Log::AddListener(OnEntry); });
  Hub& hub = TheHub();
  std::lock_guard lock(hub.mutex);
  hub.subscribers.push_back(std::make_shared<const Subscriber>(std::move(subscriber)));
}

void LogMessages::DeliverPending() {
  Hub& hub = TheHub();
  if (!OnMainThread() || hub.deliveringDepth >= 0) return;
  for (;;) {
    Message message;
    std::vector<std::shared_ptr<const Subscriber>> subscribers;
    {
      std::lock_guard lock(hub.mutex);
      if (hub.queue.empty()) break;
      message = std::move(hub.queue.front());
      hub.queue.pop_front();
      subscribers = hub.subscribers;
    }
    hub.deliveringDepth = message.depth;
    for (const auto& subscriber : subscribers) {
      base::CallLogged(
          kDomain, [&] { (*subscriber)(message.line, message.stack, message.level); }, "a log subscriber");
    }
    hub.deliveringDepth = -1;
  }
}

}  // namespace engine
