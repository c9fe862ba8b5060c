/*
 * Encrypts and decrypts whole buffers through OpenSSL's EVP cipher interface. Both public methods
 * end in Run and differ only in its direction flag. Run checks the sizes of key, IV and data, sets
 * up a context, feeds the data through it in slices and lets the final call add or strip the
 * padding. A failure at any step returns an error result, and the partial output is dropped.
 */
#include "platform/crypto/Aes.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/Log.h"

namespace platform {
namespace {

// OpenSSL counts bytes in int; larger buffers go through in slices of at most this size.
constexpr std::size_t kMaxSlice = std::size_t{1} << 30;

struct ContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

const EVP_CIPHER* CipherFor(std::size_t keySize) {
  switch (keySize) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    case 32:
      return EVP_aes_256_cbc();
    default:
      return nullptr;
  }
}

base::Result<base::Bytes> Run(base::ByteView data, base::ByteView key, base::ByteView iv, bool encrypt) {
  const std::string what = encrypt ? "cannot encrypt: " : "cannot decrypt: ";
  const EVP_CIPHER* cipher = CipherFor(key.size());
  if (cipher == nullptr) {
    return base::LoggedFailure<base::Bytes>(
        "Aes", what + "the key has " + std::to_string(key.size()) + " bytes, AES needs 16, 24 or 32");
  }
  // OpenSSL takes the IV as a bare pointer without a length, so a shorter one would be read past
  // its end.
  if (iv.size() != Aes::kBlockSize) {
    return base::LoggedFailure<base::Bytes>(
        "Aes", what + "the IV has " + std::to_string(iv.size()) + " bytes, CBC needs 16");
  }
  // Encryption accepts any length. For empty data the loop below does not run, and the final call
  // alone writes one block of padding.
  if (!encrypt && (data.empty() || data.size() % Aes::kBlockSize != 0)) {
    return base::LoggedFailure<base::Bytes>("Aes",
                                            what + "the data has " + std::to_string(data.size()) +
                                                " bytes, padded CBC data is a non-empty multiple of 16");
  }
  std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
  if (!context ||
      EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    return base::LoggedFailure<base::Bytes>("Aes", what + "the cipher cannot be set up");
  }
  // The spare block holds the padding: 20 bytes to encrypt get 36 bytes of room, the update writes
  // 16, the final call 16 more, and the resize leaves 32.
  base::Bytes out(data.size() + Aes::kBlockSize);
  std::size_t produced = 0;
  for (std::size_t done = 0; done < data.size();) {
    std::size_t slice = std::min(data.size() - done, kMaxSlice);
    int n = 0;
    if (EVP_CipherUpdate(context.get(), out.data() + produced, &n, data.data() + done,
                         static_cast<int>(slice)) != 1) {
      return base::LoggedFailure<base::Bytes>("Aes", what + "the cipher failed");
    }
    done += slice;
    // The count can differ from the slice, since the context holds bytes back. Decrypting 32 bytes
    // gives 16 here; the last block waits for the final call, which checks and strips its padding.
    produced += static_cast<std::size_t>(n);
  }
  int n = 0;
  if (EVP_CipherFinal_ex(context.get(), out.data() + produced, &n) != 1) {
    // Only decryption can fail here: the last block does not end in valid PKCS#7 padding.
    return base::LoggedFailure<base::Bytes>("Aes", what + "bad padding (a wrong key or damaged data)");
  }
  out.resize(produced + static_cast<std::size_t>(n));
  return out;
}

}  // namespace

base::Result<base::Bytes> Aes::Encrypt(base::ByteView data, base::ByteView key, base::ByteView iv) {
  return Run(data, key, iv, true);
}

base::Result<base::Bytes> Aes::Decrypt(base::ByteView data, base::ByteView key, base::ByteView iv) {
  return Run(data, key, iv, false);
}

}  // namespace platform
