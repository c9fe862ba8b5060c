// The first-run screen: on the first start after installation it unpacks the packaged files into the data
// folder with eight workers (UnpackPass), marks them in the version lists, records that in the
// preference "_GAME_FINISH_COMPRESSED", has the local version list read again and loads the next scene.
// A failed file shows the start-up alert with retry and quit. Not reachable from the scripts.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class FieldList;
}
namespace update {
class UnpackPass;
}

class UIInit : public engine::Component {
  KEEL_COMPONENT(UIInit, engine::Component)

 public:
  UIInit();
  ~UIInit() override;
  static void DescribeFields(engine::FieldList& fields);

  // Starts a full pass, after stopping the running one and joining its workers.
  void DecryptUncompress();
  void StopUncompressCor();
  // false: the next scene at once; true: the local version list is read again first.
  void OnUncompressFinish(bool isUncompressed);
  // Build index 2 (the review start) in review mode on the review resource set, else the scene "update".
  void RunScene();
  // Appends ";1" to every entry of the data folder's list whose file is in the path map. A list that is
  // not there is logged and skipped.
  void RewriteVersionRes(const std::string& versionFileName);
  // The start-up alert with the message: confirm unpacks again, cancel quits.
  void ShowErrTips(const std::string& tipsMsg);

  // The pass started last (null before the first); its workers may still run.
  const std::shared_ptr<update::UnpackPass>& CurrentPass() const { return pass_; }

  engine::Ref<engine::Node> UIRoot;
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::Text> tipsText;
  engine::Ref<engine::RectTransform> progressImgTransform;
  engine::RoutineHandle corUncmpress;

 protected:
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine IE_Uncompress(std::shared_ptr<update::UnpackPass> pass);
  void ShowProgress(float fraction);

  // The running pass; replaced (its workers joined first) by a retry, joined when the screen goes.
  std::shared_ptr<update::UnpackPass> pass_;
};
