// The temporary file of one download try, worked on the file worker: its handler, on the main thread,
// queues each step and learns what the steps found. Steps run in the order they were queued. The failure
// so far and the bytes not yet written may be read on any thread at any time; what Prepare found is read
// once its job is done.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "base/Bytes.h"
#include "client/update/files/CheckVersionDownloadCode.h"

namespace update {

class DownloadFile {
 public:
  // `md5` empty: the file is never checked.
  DownloadFile(std::string path, std::string md5);
  // Closes the file.
  ~DownloadFile();
  DownloadFile(const DownloadFile&) = delete;
  DownloadFile& operator=(const DownloadFile&) = delete;

  // Worker steps.
  // Creates the folder of a missing file or finds the file complete with the expected MD5 (Existed),
  // else opens it for appending (None); IOErr when any of that fails.
  CheckVersionDownloadCode Prepare();
  // Appends the bytes, which the main thread counted with AddPending; after a failure it only counts.
  void Append(const base::Bytes& bytes);
  // Closes the file and checks its MD5; a mismatch deletes the file.
  void Finish();
  // Closes the file and, when asked, deletes it.
  void Close(bool remove);

  // After Prepare's job: the bytes the file held.
  std::uint64_t HeldBytes() const { return heldBytes_; }

  // Any thread.
  void AddPending(std::size_t bytes) { pending_ += bytes; }
  std::size_t Pending() const { return pending_; }
  // None, IOErr or Md5Err, with the text that says why.
  CheckVersionDownloadCode Failure() const;
  std::string FailureText() const;

  const std::string& Path() const { return path_; }

 private:
  void Fail(CheckVersionDownloadCode code, std::string text);
  void CloseFile();

  const std::string path_;
  const std::string md5_;
  int fd_ = -1;
  std::uint64_t heldBytes_ = 0;
  std::atomic<std::size_t> pending_ = 0;
  mutable std::mutex mutex_;
  CheckVersionDownloadCode failure_ = CheckVersionDownloadCode::None;
  std::string failureText_;
};

}  // namespace update
