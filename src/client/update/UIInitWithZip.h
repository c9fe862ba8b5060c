// The first-run screen of builds that ship their resources as the archive "game.zip": it extracts the
// archive into the data folder one entry per frame, records that in the preference
// "_GAME_FINISH_COMPRESSED" once every entry is written, then goes on as the file-name form does (the
// local version list read again, the next scene). A failed entry shows the start-up alert with retry and
// quit. Not reachable from the scripts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class FieldList;
}
class FastZipEngine;

class UIInitWithZip : public engine::Component {
  KEEL_COMPONENT(UIInitWithZip, engine::Component)

 public:
  UIInitWithZip();
  ~UIInitWithZip() override;
  static void DescribeFields(engine::FieldList& fields);

  void Uncompress();
  void OnUncompressFinish();
  void ShowErrTips(const std::string& tipsMsg);

  std::string PREFKEY = "_GAME_FINISH_COMPRESSED";
  engine::Ref<engine::Node> UIRoot;
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::Text> tipsText;
  std::int64_t hasCompressedNum = 0;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  bool OnFailure(const char* kind, const char* event, const std::string& error);

  std::shared_ptr<FastZipEngine> extractor_;
  bool unpacked_ = false;
};
