/*
 * Computes MD5 digests over an OpenSSL context that each Md5 object owns and reuses. Start readies
 * the context, Update adds bytes, and FinishHex reads the digest out and calls Start again. The
 * two static helpers run this cycle on a local object, HexOfFile once per buffer read.
 */
#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <vector>

#include "base/Log.h"
#include "platform/PosixFile.h"

namespace platform {
namespace {

// Large enough that system calls cost nothing next to the hashing, small enough to stay in the cache.
constexpr std::size_t kFileBufferSize = 1024 * 1024;

}  // namespace

void Md5::ContextFree::operator()(evp_md_ctx_st* context) const {
  EVP_MD_CTX_free(context);
}

Md5::Md5() : context_(EVP_MD_CTX_new()) {
  Start();
}

void Md5::Start() {
  if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr) != 1) {
    base::Log::Error("Md5", "the crypto library cannot set up an MD5 digest");
    throw std::runtime_error("MD5 is not available");
  }
}

void Md5::Update(base::ByteView data) {
  EVP_DigestUpdate(context_.get(), data.data(), data.size());
}

std::string Md5::FinishHex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_DigestFinal_ex(context_.get(), digest, &size);
  // A finalized context takes no more data until it is initialized again, so this has to follow
  // the final call.
  Start();
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    // High half first, so the byte 0x0a becomes "0a" and leading zeros stay.
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 0x0f];
  }
  return hex;
}

std::string Md5::Hex(base::ByteView data) {
  Md5 md5;
  md5.Update(data);
  return md5.FinishHex();
}

base::Result<std::string> Md5::HexOfFile(const std::filesystem::path& file) {
  base::Result<PosixFile> opened = PosixFile::OpenForReading(file);
  if (!opened) return base::LoggedFailure<std::string>("Md5", opened.Error());
  PosixFile& input = opened.Value();
  input.AdviseSequential();
  std::vector<std::uint8_t> buffer(kFileBufferSize);
  Md5 md5;
  for (;;) {
    base::Result<std::size_t> n = input.Read(buffer);
    if (!n) return base::LoggedFailure<std::string>("Md5", n.Error());
    // Zero bytes read means the end of the file; an empty file gives the digest of no data.
    if (*n == 0) return md5.FinishHex();
    // A read may fill just part of the buffer; the rest still holds bytes of an earlier read.
    md5.Update(base::ByteView(buffer.data(), *n));
  }
}

}  // namespace platform
