/*
 * Registers the mask component and describes its one field, the show-graphic flag.
 */
#include "engine/ui/Mask.h"

#include "engine/Fields.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Mask, "engine.UI.Mask");

void Mask::DescribeFields(FieldList& fields) {
  fields.Add("showMaskGraphic", &Mask::showMaskGraphic_);
}

}  // namespace engine
