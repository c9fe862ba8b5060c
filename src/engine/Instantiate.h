// Copies: of a template, and of a live node with its subtree. The copy's root, and only the root, is
// named "<name>(Clone)" (a copy of a copy gets a second suffix); its descendants keep their names.
// The copy goes under `parent` (a root of the active scene when null) with the local transform values
// of the original. Its active nodes wake synchronously inside the call, after every field is set.
#pragma once

namespace engine {

class Node;
class Template;

// The content must have exactly one root (logged, null otherwise). Null when nothing was built or the
// root's own wake destroyed it.
Node* Instantiate(const Template& content, Node* parent = nullptr);

// A deep copy: every node, every component and its serialised fields (the rest of a copy's state is its
// type's default). References that point into the copied subtree are remapped to the copies; those
// that point outside it are kept.
Node* Instantiate(const Node& original, Node* parent = nullptr);

}  // namespace engine
