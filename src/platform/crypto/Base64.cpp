/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, slice by slice. Encode
 * sizes its text up front and fills it in place. Decode first copies the text without white space,
 * checking characters, padding and length on the way, so that the library sees whole groups only;
 * afterwards it cuts off the bytes that stand for padding.
 */
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

#include "base/Log.h"

namespace platform {
namespace {

// OpenSSL counts bytes in int; large inputs go through in slices of whole groups (3 bytes, 4 characters).
constexpr std::size_t kGroupsPerSlice = std::size_t{1} << 28;

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Printable characters are quoted; others, space and non-ASCII bytes included, appear as hex, so a
// tab reads "byte 0x09".
std::string Describe(char c) {
  auto code = static_cast<unsigned char>(c);
  if (code >= 0x21 && code < 0x7f) return std::string("'") + c + "'";
  static constexpr char kDigits[] = "0123456789abcdef";
  return std::string("byte 0x") + kDigits[code >> 4] + kDigits[code & 0x0f];
}

}  // namespace

std::string Base64::Encode(base::ByteView data) {
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  std::string text((data.size() + 2) / 3 * 4, '\0');
  std::size_t written = 0;
  for (std::size_t done = 0; done < data.size();) {
    // Slices before the last are multiples of 3 bytes, so padding can arise at the end of the text
    // alone and not in its middle.
    std::size_t slice = std::min(data.size() - done, kGroupsPerSlice * 3);
    // EVP_EncodeBlock writes a terminating NUL after the text; the last group's NUL lands on the next
    // group's first character or on the string's own terminator.
    written +=
        static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + written),
                                                 data.data() + done, static_cast<int>(slice)));
    done += slice;
  }
  return text;
}

base::Result<base::Bytes> Base64::Decode(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  std::size_t padding = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (IsWhiteSpace(c)) continue;
    // Padding is counted and also kept in the compact text. After the first "=" just white space
    // and more "=" may follow: "TQ=a" fails at offset 3, counted in the original text.
    if (c == '=') {
      ++padding;
    } else if (!IsAlphabet(c) || padding > 0) {
      std::string problem =
          padding > 0 && IsAlphabet(c) ? "text after the padding" : Describe(c) + " is not Base64";
      return base::LoggedFailure<base::Bytes>(
          "Base64", "cannot decode: " + problem + " at offset " + std::to_string(i));
    }
    compact += c;
  }
  if (compact.size() % 4 != 0) {
    return base::LoggedFailure<base::Bytes>("Base64",
                                            "cannot decode: " + std::to_string(compact.size()) +
                                                " characters without white space is not a multiple of 4");
  }
  // The length test lets "====" through; without this check the final size would be 3 - 4 and wrap
  // around.
  if (padding > 2) {
    return base::LoggedFailure<base::Bytes>(
        "Base64", "cannot decode: " + std::to_string(padding) + " padding characters, at most 2 end a group");
  }

  // Room for three bytes per group, padding included: "TWE=" decodes to 3 bytes here and ends as 2
  // once its one padding character is taken off.
  base::Bytes bytes(compact.size() / 4 * 3);
  std::size_t produced = 0;
  for (std::size_t done = 0; done < compact.size();) {
    std::size_t slice = std::min(compact.size() - done, kGroupsPerSlice * 4);
    int n = EVP_DecodeBlock(bytes.data() + produced,
                            reinterpret_cast<const unsigned char*>(compact.data() + done),
                            static_cast<int>(slice));
    if (n < 0)
      return base::LoggedFailure<base::Bytes>("Base64", "cannot decode: the crypto library refused the text");
    produced += static_cast<std::size_t>(n);
    done += slice;
  }
  // EVP_DecodeBlock counts each padding character as a decoded zero byte.
  bytes.resize(produced - padding);
  return bytes;
}

}  // namespace platform
