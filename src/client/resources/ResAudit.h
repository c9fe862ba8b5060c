// The review-mode lists: which bundle paths and which atlas images the alternative "x_" resource set
// holds, which the client shows while the store reviews it, and the rewrite of a bundle path to that
// set. The scripts hand in the list texts. Every method and the constructor carry hot-fix hooks.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "client/core/Single.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class ResAudit : public Single<ResAudit> {
 public:
  // List texts: lines split at "\n" (one trailing "\r" dropped), the first a header, empty lines skipped,
  // every other line taken as it is.
  // One bundle path per line.
  void InitBundle(const std::string& text);
  // An atlas path and an image name per line, ";"-separated. A line without ";" stops the reading with
  // an error thrown to the caller; the lines before it stay.
  void InitAltas(const std::string& text);
  bool IsHaveBundle(const std::string& path);
  bool IsHaveAltasImage(const std::string& altasPath, const std::string& imageName);
  // "x_" + the path when the review set holds it, else the path unchanged.
  std::string GetPath(const std::string& path);

  std::unordered_map<std::string, std::vector<std::string>> AltasDict;
  std::vector<std::string> BundleList;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ResAudit*));
  KEEL_HOTFIX_SLOT(Hotfix0_InitBundle, void(ResAudit*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_InitAltas, void(ResAudit*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_IsHaveBundle, bool(ResAudit*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_IsHaveAltasImage, bool(ResAudit*, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetPath, std::string(ResAudit*, const std::string&));

 private:
  friend class Single<ResAudit>;
  ResAudit();
};

void RegisterResAuditBindings(script::Binder& binder);
