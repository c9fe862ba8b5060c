// Shows a sprite in its rect: whole, sliced, or partly filled, tinted by the graphic's colour.
#pragma once

#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class FieldList;

class Image : public Graphic {
  KEEL_COMPONENT(Image, Graphic)

 public:
  enum class ImageType { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  // The sprite is an asset reference, resolved against the bundles open when the image is built.
  static void DescribeFields(FieldList& fields);

  const Ref<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(Ref<Sprite> sprite) {
    sprite_ = std::move(sprite);
    SetVerticesDirty();
  }

  ImageType GetImageType() const { return type_; }
  void SetImageType(ImageType type) {
    type_ = type;
    SetVerticesDirty();
  }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) {
    preserveAspect_ = value;
    SetVerticesDirty();
  }

  // How much of a filled image shows: clamped to [0, 1], NaN becomes 0.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  FillMethod GetFillMethod() const { return fillMethod_; }
  // Moves the origin back to 0 when the new method has no such origin.
  void SetFillMethod(FillMethod method);
  // The edge or corner the fill grows from: 0-1 for horizontal (left, right) and vertical (bottom, top),
  // 0-3 for the radial methods. Others are refused (logged).
  int FillOrigin() const { return fillOrigin_; }
  bool SetFillOrigin(int origin);
  // Radial fills sweep clockwise unless this is off.
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value) {
    fillClockwise_ = value;
    SetVerticesDirty();
  }

  const Texture* MainTexture() const override { return sprite_ ? sprite_->GetTexture().Get() : nullptr; }

  // Sizes the rect to the sprite's rect; without a sprite the size stays and this says so (logged).
  bool SetNativeSize();

 protected:
  // Values read from a file skip the setters: the fill amount is clamped and an origin the fill method
  // lacks falls back to 0 here.
  void OnWake() override;
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  static int OriginCount(FillMethod method);

  Ref<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  bool preserveAspect_ = false;
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
};

}  // namespace engine
