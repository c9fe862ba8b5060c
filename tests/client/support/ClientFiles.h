// The client fixture with folders and file reading: fresh package and data folders set as the
// application's facts, a web request service and a HostRunner for the plain classes' routines.
#pragma once

#include <memory>
#include <string>

#include "ClientStatics.h"
#include "TempDir.h"
#include "client/core/HostRunner.h"
#include "client/files/FileUtils.h"
#include "client/files/XXTEA.h"
#include "engine/Node.h"
#include "platform/web/WebRequestService.h"

namespace keel::test {

class ClientFilesTest : public ClientTest {
 protected:
  ClientFilesTest() : service_(std::make_unique<platform::WebRequestService>(world())) {
    platform::WebRequestService::SetCurrent(service_.get());
    world().App().Facts().packagePath = package.Path().string();
    world().App().Facts().persistentDataPath = data.Path().string();
    world().CreateNode("HostRunner").AddComponent<HostRunner>();
  }
  ~ClientFilesTest() override { service_.reset(); }

  // Local files are read within a frame or two; the limit only stops a test that would hang.
  bool StepUntilFrames(const std::function<bool()>& holds) { return StepUntil(holds, 50); }

  static std::string WithXXTEALayer(const std::string& content) {
    const base::Bytes cipher = XXTEA::Encrypt(content, FileUtils::FILE_ENCRYPT_KEY);
    return FileUtils::FILE_ENCRYPT_SIGN + base::ToString(cipher);
  }

  TempDir package;
  TempDir data;

 private:
  std::unique_ptr<platform::WebRequestService> service_;
};

}  // namespace keel::test
