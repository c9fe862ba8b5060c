// The image that fits the current language: five sprites (cn, en, vn, tc, Russian), or per named
// status, applied when it wakes and starts and on SetStatus. ShowImageByLanguageV2 keeps a map from
// language code to sprite per status, with English standing in.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"

class ShowImageByLanguage : public engine::Component {
  KEEL_COMPONENT(ShowImageByLanguage, engine::Component)

 public:
  struct StatusInfo {
    std::string status;
    engine::Ref<engine::Sprite> cnImg, enImg, vnImg, twImg, RussianImg;
  };

  void SetStatus(const std::string& status);
  // Appends an entry named "" with the image's sprite as its cn sprite.
  void SaveCurStatus();
  engine::Image* ImgCom();

  engine::Ref<engine::Sprite> cnImg, enImg, vnImg, twImg, RussianImg;
  std::vector<StatusInfo> statusList;
  std::string curLanguage;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void Choose(const engine::Ref<engine::Sprite>& cn, const engine::Ref<engine::Sprite>& en,
              const engine::Ref<engine::Sprite>& vn, const engine::Ref<engine::Sprite>& tw,
              const engine::Ref<engine::Sprite>& russian);

  engine::Ref<engine::Image> _imgCom;
};

class ShowImageByLanguageV2 : public engine::Component {
  KEEL_COMPONENT(ShowImageByLanguageV2, engine::Component)

 public:
  struct SerializableDictionary {
    std::vector<std::string> keys;
    std::vector<engine::Ref<engine::Sprite>> values;
    std::map<std::string, engine::Ref<engine::Sprite>> dictionary;
    // keys and values from the map, in its order, before the template is written.
    void OnBeforeSerialize();
    // The map from entry i of keys and of values, for every i below both counts; a later key wins.
    void OnAfterDeserialize();
  };
  struct StatusInfo {
    std::string status;
    SerializableDictionary languageSprites;
  };

  void SetStatus(const std::string& status);
  void UpdateImage();
  engine::Image* ImageComponent();

  std::vector<std::string> statuses;
  std::vector<StatusInfo> statusInfos;
  std::string _currentStatus;

 protected:
  void OnWake() override;

 private:
  engine::Ref<engine::Image> _imageComponent;
};
