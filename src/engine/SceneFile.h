// The scene and template file: our own JSON form of node trees, read into a Template and written from
// live nodes (for tools, and to turn a subtree into content that builds many times).
//
//   {"roots": [
//     {"name": "Launch", "id": 1, "active": true,
//      "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
//      "components": [{"type": "Launch", "id": 2, "enabled": true, "fields": {"UIInitGO": {"ref": 3}}}],
//      "children": [
//        {"name": "UIInit", "id": 3, "active": false,
//         "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//                  "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "rotation": [0, 0, 0],
//                  "scale": [1, 1, 1], "z": 0}}]}]}
//
// Only "name" is required. "active" and "enabled" default to true; "transform" (rotation in Euler
// degrees) or "rect" (which makes a rect node) to the engine's defaults. Component types are named by
// their registered full or short name; "fields" hold the type's serialised fields (see Fields.h).
// References name the local "id" of a node or component of the same file (positive, unique in it).
// Problems are logged with the file's name and the node path and the bad part is skipped: an unknown
// member or component type, a duplicate id, a value of the wrong kind; a file that is no JSON, or has
// no "roots" array, gives no template at all.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Template.h"

namespace engine {

class Node;

class SceneFile {
 public:
  // `name` names the content in messages (usually the file path). Null (logged) when unusable.
  static std::shared_ptr<const Template> Parse(std::string_view text, std::string name);
  static std::shared_ptr<const Template> Load(const std::string& path);

  // Every node and component written gets an id; references to objects outside the written trees are
  // written as null (logged as a warning).
  static std::string Write(const std::vector<const Node*>& roots, std::string_view name = "written tree");
};

}  // namespace engine
