#include <optional>
#include <string>

#include "base/Bytes.h"
#include "client/files/XXTEA.h"
#include "script/Class.h"

// Scripts hold bytes and texts alike as Lua strings, so of the host's byte and text overloads each
// operation is bound once, over bytes. byteEncrpy returns its result: a Lua string cannot change in place.
void RegisterXXTEABindings(script::Binder& binder) {
  using X = XXTEA;
  using base::Bytes;
  using Key = const Bytes&;
  binder.AddHotfixType<std::optional<std::string>>();
  binder.AddHotfixType<std::optional<Bytes>>();
  script::Class<X>(binder, "XXTEA")
      .StaticField("BobStr", &X::BobStr)
      .StaticField("delta", &X::delta)
      .StaticFunction("Encrypt", static_cast<Bytes (*)(const Bytes&, Key)>(&X::Encrypt))
      .StaticFunction("EncryptToBase64String",
                      static_cast<std::string (*)(const Bytes&, Key)>(&X::EncryptToBase64String))
      .StaticFunction("Decrypt", static_cast<std::optional<Bytes> (*)(const Bytes&, Key)>(&X::Decrypt))
      .StaticFunction("DecryptBase64String",
                      static_cast<std::optional<Bytes> (*)(const std::string&, Key)>(&X::DecryptBase64String))
      .StaticFunction("DecryptToString",
                      static_cast<std::optional<std::string> (*)(const Bytes&, Key)>(&X::DecryptToString))
      .StaticFunction("DecryptBase64StringToString",
                      static_cast<std::optional<std::string> (*)(const std::string&, Key)>(
                          &X::DecryptBase64StringToString))
      .StaticFunction("isHasHeadBob", &X::isHasHeadBob)
      .StaticFunction("EncrpytWithHeadBob", &X::EncrpytWithHeadBob)
      .StaticFunction("DecryptWithHeadBob", &X::DecryptWithHeadBob)
      .StaticFunction("EncrpytWithHeadBobWithBytes", &X::EncrpytWithHeadBobWithBytes)
      .StaticFunction("DecryptWithHeadBobWithBytes", &X::DecryptWithHeadBobWithBytes)
      .StaticFunction("byteEncrpy", &X::byteEncrpy);
}
