/*
 * Ties the settings component to its life in the scene: waking makes it the shared instance and
 * keeps its node across scene loads, and destruction withdraws it.
 */
#include "client/resources/EditorConfig.h"

#include "engine/Fields.h"
#include "engine/Node.h"

KEEL_REGISTER_COMPONENT(EditorConfig, "EditorConfig")

void EditorConfig::DescribeFields(engine::FieldList& fields) {
  fields.Add("IsUseBundle", &EditorConfig::IsUseBundle)
      .Add("IsUseLuaBundle", &EditorConfig::IsUseLuaBundle)
      .Add("IsUseLuaTableBundle", &EditorConfig::IsUseLuaTableBundle)
      .Add("IsRecordReadFile", &EditorConfig::IsRecordReadFile)
      .Add("IsRecordReadFileOrder", &EditorConfig::IsRecordReadFileOrder)
      .Add("maxAsyncLoadTime", &EditorConfig::maxAsyncLoadTime)
      .Add("minAsyncLoadTime", &EditorConfig::minAsyncLoadTime);
}

void EditorConfig::Apply() {
  IsRecordReadFile = false;
  IsRecordReadFileOrder = false;
}

void EditorConfig::OnWake() {
  _Instance = this;
  GetNode().KeepAcrossSceneLoads();
}

void EditorConfig::OnDestroy() {
  // A component that woke later has already taken over the instance, so destroying the older one
  // must leave that reference alone.
  if (_Instance.Get() == this) _Instance.Reset();
}
