// MD5 digests as 32 lower-case hex characters: of bytes, of a file read in large pieces, or built up
// piece by piece. For checking downloads and content lists, not for security.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "base/Bytes.h"
#include "base/Result.h"

struct evp_md_ctx_st;

namespace platform {

class Md5 {
 public:
  static std::string Hex(base::ByteView data);
  // Streams the file through a large buffer; the file is never held in memory whole.
  static base::Result<std::string> HexOfFile(const std::filesystem::path& file);

  // Throws std::runtime_error only when the crypto library offers no MD5 (a broken installation).
  Md5();
  void Update(base::ByteView data);
  // The digest of everything given since construction or the last FinishHex; then starts afresh.
  std::string FinishHex();

 private:
  struct ContextFree {
    void operator()(evp_md_ctx_st* context) const;
  };
  void Start();

  std::unique_ptr<evp_md_ctx_st, ContextFree> context_;
};

}  // namespace platform
