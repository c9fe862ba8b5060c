/*
 * Registers Image with the script binder as engine.UI.Image on top of Graphic. Two enums, one for
 * how the sprite is drawn and one for the fill method, go in next to the properties that use them.
 * Colour and material are not repeated here, since they are registered on Graphic.
 */
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterImageBindings(Binder& binder) {
  using engine::Image;
  using FillMethod = Image::FillMethod;
  using ImageType = Image::ImageType;
  // ImageType is published under the shorter script name Type. FillOrigin gets no enum of names
  // here, unlike FillMethod.
  Class<Image>(binder, "engine.UI.Image")
      .Base<engine::Graphic>()
      .Enum<ImageType>(
          "Type",
          {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}})
      .Enum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                       {"Vertical", FillMethod::Vertical},
                                       {"Radial90", FillMethod::Radial90},
                                       {"Radial180", FillMethod::Radial180},
                                       {"Radial360", FillMethod::Radial360}})
      .Property("sprite", &Image::GetSprite, &Image::SetSprite)
      .Property("type", &Image::GetImageType, &Image::SetImageType)
      .Property("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect)
      .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
      .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
      .Property("fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin)
      .Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace script
