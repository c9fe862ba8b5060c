/*
 * Puts the sprite for the current language on the node's Image, in two independent components. The
 * first picks among five fixed sprites, taken from its own fields or from entries of statusList,
 * and its paths meet in Choose. The second stores a status name, finds its position in statuses
 * and uses the map at the same position in statusInfos. The language is read when a sprite is
 * chosen, so a later language change shows after the next SetStatus or UpdateImage.
 */
#include "client/ui/ShowImageByLanguage.h"

#include <algorithm>

#include "base/Log.h"
#include "client/core/Util.h"
#include "client/lang/LanguageUtil.h"
#include "engine/Node.h"

KEEL_REGISTER_COMPONENT(ShowImageByLanguage, "ShowImageByLanguage")
KEEL_REGISTER_COMPONENT(ShowImageByLanguageV2, "ShowImageByLanguageV2")

engine::Image* ShowImageByLanguage::ImgCom() {
  // Looked up on first use and kept; a node without an Image is asked again on the next call.
  if (!_imgCom) _imgCom = GetNode().GetComponent<engine::Image>();
  return _imgCom.Get();
}

void ShowImageByLanguage::OnWake() {
  if (!statusList.empty()) SetStatus(statusList.front().status);
}

// The component's own five sprites count only when statusList is empty; otherwise OnWake has
// already applied the first entry.
void ShowImageByLanguage::OnStart() {
  if (!statusList.empty()) return;
  curLanguage = LanguageUtil::cur_language();
  Choose(cnImg, enImg, vnImg, twImg, RussianImg);
}

void ShowImageByLanguage::SetStatus(const std::string& status) {
  curLanguage = LanguageUtil::cur_language();
  // Runs over a copy, so a change to statusList meanwhile cannot invalidate the loop. It does not
  // stop at the first match: with two entries of the same name, the later one that yields a sprite
  // stays on the image.
  for (const StatusInfo& info : std::vector<StatusInfo>(statusList)) {
    if (info.status == status) Choose(info.cnImg, info.enImg, info.vnImg, info.twImg, info.RussianImg);
  }
}

void ShowImageByLanguage::SaveCurStatus() {
  StatusInfo info;
  if (engine::Image* image = ImgCom()) info.cnImg = image->GetSprite();
  statusList.push_back(std::move(info));
}

void ShowImageByLanguage::Choose(const engine::Ref<engine::Sprite>& cn, const engine::Ref<engine::Sprite>& en,
                                 const engine::Ref<engine::Sprite>& vn, const engine::Ref<engine::Sprite>& tw,
                                 const engine::Ref<engine::Sprite>& russian) {
  const std::string language = LanguageUtil::cur_language();
  engine::Ref<engine::Sprite> chosen;
  if (language == "cn") {
    chosen = cn;
  } else if (language == "en") {
    chosen = en;
  } else if (language == "vn") {
    chosen = vn;
  } else if (language == "tc") {
    chosen = tw;
  } else if (language == "Russian") {
    // Russian alone falls back to English here; another language with a null sprite logs an error
    // and keeps the present image.
    chosen = russian ? russian : en;
  } else {
    // An unlisted language code leaves the image as it is, without a log line.
    return;
  }
  if (!chosen) {
    base::Log::Error("", "设置图集错误, 图片资源不存在 Sprite:{0}\n{1}", language, Util::GetTraceback());
    return;
  }
  if (engine::Image* image = ImgCom()) image->SetSprite(chosen);
}

void ShowImageByLanguageV2::SerializableDictionary::OnBeforeSerialize() {
  keys.clear();
  values.clear();
  for (const auto& [key, sprite] : dictionary) {
    keys.push_back(key);
    values.push_back(sprite);
  }
}

void ShowImageByLanguageV2::SerializableDictionary::OnAfterDeserialize() {
  dictionary.clear();
  const std::size_t count = std::min(keys.size(), values.size());
  for (std::size_t i = 0; i < count; ++i) dictionary[keys[i]] = values[i];
}

engine::Image* ShowImageByLanguageV2::ImageComponent() {
  if (!_imageComponent) _imageComponent = GetNode().GetComponent<engine::Image>();
  return _imageComponent.Get();
}

void ShowImageByLanguageV2::OnWake() {
  // A _currentStatus filled in before waking is kept, and the image is not updated here.
  if (!statuses.empty() && _currentStatus.empty()) SetStatus(statuses.front());
}

void ShowImageByLanguageV2::SetStatus(const std::string& status) {
  if (std::find(statuses.begin(), statuses.end(), status) == statuses.end()) {
    base::Log::Warning("", "Status '" + status + "' not found in configured statuses");
    return;
  }
  _currentStatus = status;
  UpdateImage();
}

void ShowImageByLanguageV2::UpdateImage() {
  if (_currentStatus.empty()) {
    base::Log::Warning("", "Current status is empty");
    return;
  }
  const auto at = std::find(statuses.begin(), statuses.end(), _currentStatus);
  const auto index = static_cast<std::size_t>(at - statuses.begin());
  // statuses and statusInfos are matched by position, so they must keep the same order; the status
  // field inside StatusInfo is not read. With two statuses and one info, the second status has
  // index 1, which is not below 1, and ends in the warning.
  if (at == statuses.end() || index >= statusInfos.size()) {
    base::Log::Warning("", "Status info for '" + _currentStatus + "' not found");
    return;
  }
  const auto& sprites = statusInfos[index].languageSprites.dictionary;
  const std::string language = LanguageUtil::cur_language();
  const auto found = sprites.find(language);
  if (found == sprites.end()) {
    base::Log::Warning("",
                       "No sprite found for language '" + language + "' in status '" + _currentStatus + "'");
    return;
  }
  engine::Ref<engine::Sprite> sprite = found->second;
  if (!sprite && language == "cn") {
    base::Log::Warning("",
                       "Sprite for language '" + language + "' in status '" + _currentStatus + "' is null");
    return;
  }
  if (!sprite) {
    const auto english = sprites.find("en");
    sprite = english == sprites.end() ? engine::Ref<engine::Sprite>() : english->second;
    if (!sprite) {
      base::Log::Warning("", "Sprite for language 'en' in status '" + _currentStatus + "' is null");
      return;
    }
  }
  if (engine::Image* image = ImageComponent()) image->SetSprite(sprite);
}
