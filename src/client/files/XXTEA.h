// The XXTEA block cipher (Corrected Block TEA) over byte arrays, with its Base64 and text forms and the
// head-marker text layer of the configuration files. Texts are UTF-8; inputs must be below 4 GiB. Safe on
// any thread: it keeps no state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Bytes.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class XXTEA {
 public:
  // Introduces Base64 text of XXTEA-enciphered text in a configuration file.
  inline static std::string BobStr = "--[[WVNT&pRD]]";
  static constexpr std::uint32_t delta = 0x9E3779B9;

  // Keys are cut to 16 bytes or padded with zeros. The result carries the plain length in a last word;
  // empty data stays empty.
  static base::Bytes Encrypt(const base::Bytes& data, const base::Bytes& key);
  static base::Bytes Encrypt(const std::string& data, const base::Bytes& key);
  static base::Bytes Encrypt(const base::Bytes& data, const std::string& key);
  static base::Bytes Encrypt(const std::string& data, const std::string& key);
  static std::string EncryptToBase64String(const base::Bytes& data, const base::Bytes& key);
  static std::string EncryptToBase64String(const std::string& data, const base::Bytes& key);
  static std::string EncryptToBase64String(const base::Bytes& data, const std::string& key);
  static std::string EncryptToBase64String(const std::string& data, const std::string& key);

  // Null when the length word does not fit the data (a wrong key or damaged content); empty data stays
  // empty. Silent: the callers know what the bytes were.
  static std::optional<base::Bytes> Decrypt(const base::Bytes& data, const base::Bytes& key);
  static std::optional<base::Bytes> Decrypt(const base::Bytes& data, const std::string& key);
  // The forms below log why they give null: text that is not Base64, or content that does not decipher.
  static std::optional<base::Bytes> DecryptBase64String(const std::string& data, const base::Bytes& key);
  static std::optional<base::Bytes> DecryptBase64String(const std::string& data, const std::string& key);
  static std::optional<std::string> DecryptToString(const base::Bytes& data, const base::Bytes& key);
  static std::optional<std::string> DecryptToString(const base::Bytes& data, const std::string& key);
  static std::optional<std::string> DecryptBase64StringToString(const std::string& data,
                                                                const base::Bytes& key);
  static std::optional<std::string> DecryptBase64StringToString(const std::string& data,
                                                                const std::string& key);

  static bool isHasHeadBob(const std::string& text);
  // A text that already carries the marker is returned unchanged.
  static std::string EncrpytWithHeadBob(const std::string& text, const std::string& key);
  // A text without the marker is plain and returned unchanged; text before the marker is ignored.
  static std::optional<std::string> DecryptWithHeadBob(const std::string& text, const std::string& key);

  // A light obfuscation, its own inverse: every even-indexed byte is XORed with every even-indexed key
  // byte; odd-indexed bytes never change.
  static base::Bytes EncrpytWithHeadBobWithBytes(base::Bytes data, const std::string& key);
  static base::Bytes DecryptWithHeadBobWithBytes(base::Bytes data, const std::string& key);
  static base::Bytes byteEncrpy(base::Bytes data, const base::Bytes& key);

  KEEL_HOTFIX_SLOT(Hotfix0_Encrypt, base::Bytes(const base::Bytes&, const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix1_Encrypt, base::Bytes(const std::string&, const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix2_Encrypt, base::Bytes(const base::Bytes&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix3_Encrypt, base::Bytes(const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_EncryptToBase64String, std::string(const base::Bytes&, const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix1_EncryptToBase64String, std::string(const std::string&, const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix2_EncryptToBase64String, std::string(const base::Bytes&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix3_EncryptToBase64String, std::string(const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_Decrypt, std::optional<base::Bytes>(const base::Bytes&, const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix1_Decrypt, std::optional<base::Bytes>(const base::Bytes&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_DecryptBase64String,
                   std::optional<base::Bytes>(const std::string&, const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix1_DecryptBase64String,
                   std::optional<base::Bytes>(const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_DecryptToString,
                   std::optional<std::string>(const base::Bytes&, const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix1_DecryptToString,
                   std::optional<std::string>(const base::Bytes&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_DecryptBase64StringToString,
                   std::optional<std::string>(const std::string&, const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix1_DecryptBase64StringToString,
                   std::optional<std::string>(const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_isHasHeadBob, bool(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_EncrpytWithHeadBob, std::string(const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_DecryptWithHeadBob,
                   std::optional<std::string>(const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_EncrpytWithHeadBobWithBytes, base::Bytes(base::Bytes, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_DecryptWithHeadBobWithBytes, base::Bytes(base::Bytes, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_byteEncrpy, base::Bytes(base::Bytes, const base::Bytes&));
};

void RegisterXXTEABindings(script::Binder& binder);
