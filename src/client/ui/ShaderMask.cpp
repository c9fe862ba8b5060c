/*
 * Sends the world bounds of the node's rect to the materials of the renderers in its subtree. Init
 * settles on a shader, walks the renderers and calls ChangeRect for each material, which reads the
 * corners afresh and keeps them in minX to maxY. ChangeRect also works alone, for one material
 * that came later.
 */
#include "client/ui/ShaderMask.h"

#include "base/Log.h"
#include "client/core/Util.h"
#include "client/ui/ExpandTransform.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/render/Renderer.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(ShaderMask, "ShaderMask")
KEEL_REGISTER_HOTFIX(ShaderMask, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ShaderMask, Hotfix0_Init);
KEEL_REGISTER_HOTFIX(ShaderMask, Hotfix0_ChangeRect);

ShaderMask::ShaderMask() {
  KEEL_HOTFIX_CTOR(ShaderMask, c_Hotfix0_ctor);
}

void ShaderMask::DescribeFields(engine::FieldList& fields) {
  fields.Add("newShader", &ShaderMask::newShader)
      .Add("minX", &ShaderMask::minX)
      .Add("minY", &ShaderMask::minY)
      .Add("maxX", &ShaderMask::maxX)
      .Add("maxY", &ShaderMask::maxY);
}

void ShaderMask::Init() {
  KEEL_HOTFIX(ShaderMask, Hotfix0_Init);
  // The shader found is kept in newShader, so a later Init does not search again.
  if (!newShader) newShader = engine::Shader::Find(kClipShader);
  if (!newShader) {
    base::Log::Error("ShaderMask", "Init: no shader \"{0}\" is loaded, so {1} clips nothing\n{2}",
                     kClipShader, ExpandTransform::GetPath(&GetTransform()), Util::GetTraceback());
  }
  // Checked before the loop, so that without a rect no material changes its shader either.
  if (!GetNode().GetRect()) {
    base::Log::Error("ShaderMask", "Init: {0} has no rect to clip to\n{1}",
                     ExpandTransform::GetPath(&GetTransform()), Util::GetTraceback());
    return;
  }
  for (engine::Renderer* renderer : GetNode().GetComponentsInChildren<engine::Renderer>(true)) {
    for (const engine::Ref<engine::Material>& material : renderer->Materials()) {
      if (!material) continue;
      // The main texture and the tint colour survive the change of shader.
      if (newShader) material->SetShader(newShader);
      // Comes after the change of shader, so the bounds are set on the material as it will be
      // drawn.
      ChangeRect(material.Get(), &renderer->GetTransform());
    }
  }
}

void ShaderMask::ChangeRect(engine::Material* m, engine::Transform* target) {
  KEEL_HOTFIX(ShaderMask, Hotfix0_ChangeRect, m, target);
  const engine::RectTransform* rect = GetNode().GetRect();
  // Returning here leaves minX to maxY at their previous values.
  if (!m || !rect) return;
  const auto corners = rect->WorldCorners();  // bottom left, top left, top right, bottom right
  // Two opposite corners are enough for an unrotated rect: (-2, -1) and (2, 1) give x from -2 to 2
  // and y from -1 to 1.
  minX = corners[0].x;
  minY = corners[0].y;
  maxX = corners[2].x;
  maxY = corners[2].y;
  m->SetFloat("_MinX", minX);
  m->SetFloat("_MinY", minY);
  m->SetFloat("_MaxX", maxX);
  m->SetFloat("_MaxY", maxY);
}
