/*
 * Builds the JSON request of the version check and turns the reply text into a VersionCheckInfo.
 * Building gathers device, build and language facts from global sources, so it needs a current
 * engine world. Reading first proves that the text is an object, then fills the fields through two
 * tolerant member readers, and derives two flags that no single member states directly.
 */
#include "client/update/detail/VersionCheckMessages.h"

#include <cstdint>
#include <limits>

#include "base/Log.h"
#include "client/config/GameConst.h"
#include "client/core/Util.h"
#include "client/lang/LanguageUtil.h"
#include "client/net/Tavrik.h"
#include "client/update/VersionBuild.h"
#include "engine/World.h"
#include "platform/json/Json.h"

namespace update_detail {
namespace {

// A missing or non-integer member gives 0 silently, while an integer too wide for int is logged as
// well: 3000000000 exceeds 2147483647 and so reads as 0 instead of being cut to a wrong number.
int IntMember(const platform::Json& reply, const char* name) {
  const platform::Json* member = reply.Find(name);
  if (member == nullptr || !member->IsInt64()) return 0;
  const auto value = member->AsInt64();
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    base::Log::Error("VersionChecker", "the reply's \"{0}\" is out of range: {1}", name,
                     member->NumberText());
    return 0;
  }
  return static_cast<int>(*value);
}

std::string StringMember(const platform::Json& reply, const char* name) {
  const platform::Json* member = reply.Find(name);
  return member != nullptr && member->IsString() ? member->StringValue() : std::string();
}

}  // namespace

std::string VersionRequestJson(const std::string& localVersionCode) {
  // Flags travel as numbers: language is 1 for "cn" and 2 for anything else.
  return platform::Json::Object()
      .Set("language", LanguageUtil::cur_language() == "cn" ? 1 : 2)
      .Set("resversion", localVersionCode)
      .Set("uuid", Util::GetDeviceUniqueIdentifier())
      .Set("system", Util::isIOS() ? 1 : 0)
      .Set("package", Util::PackageName())
      .Set("engine", Util::isEditor() ? 1 : 0)
      .Set("sdkType", GameConst::SDKType)
      .Set("cVersion", engine::World::Current().App().Facts().version)
      .Set("packageId", GameConst::PackageId)
      .Set("storeId", GameConst::StoreId)
      .Set("buildChannel", GameConst::channel)
      .Set("buildVersion", VersionBuild::buildDate)
      .ToJson();
}

bool ReadVersionReply(const std::string& text, VersionCheckInfo& info) {
  const base::Result<platform::Json> parsed = platform::Json::Parse(text);
  // This check comes before the first write to info, which is why a bad reply leaves it untouched.
  if (!parsed || !parsed->IsObject()) {
    base::Log::Error("VersionChecker", "CheckVersionBack: the reply is no JSON object: {0}",
                     parsed ? std::string("another JSON value") : parsed.Error());
    return false;
  }
  const platform::Json& reply = *parsed;
  const Tavrik* sdk = Tavrik::Instance();
  info.code = IntMember(reply, "code");
  // Either source is enough: ParamAudit 1 turns this on even when the reply says 0. Without an SDK
  // instance the reply decides alone.
  info.audit = (sdk != nullptr && sdk->ParamAudit == 1) || IntMember(reply, "audit") == 1;
  info.auditApi = StringMember(reply, "auditApi");
  info.testFlag = IntMember(reply, "testFlag") == 1;
  info.resversion = IntMember(reply, "resversion");
  info.resPath = StringMember(reply, "resPath");
  // Follows from the path, not from the reply code, so a reply without resPath gives false.
  info.need_hot = !info.resPath.empty();
  info.SDKAppID = StringMember(reply, "chatAppId");
  info.JumpUrl = StringMember(reply, "url");
  info.error_content = StringMember(reply, "errMsg");
  info.aes = IntMember(reply, "aes") == 1;
  return true;
}

}  // namespace update_detail
