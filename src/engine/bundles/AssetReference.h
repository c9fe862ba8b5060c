// Serialised fields that name assets: a Ref<T> of an asset type reads and writes as
//   {"bundle": "res/image/atlas/common", "asset": "icon", "type": "Sprite"}   ("type" may be left out)
// or null. A reference resolves against the bundles open at the moment the fields are read (when a
// template or scene is built), so a bundle's dependencies must be open first; a bundle that is not open
// or lacks the asset is a logged problem and leaves the field null.
#pragma once

#include <type_traits>

#include "engine/Fields.h"
#include "engine/assets/Asset.h"

namespace engine {

template <class T>
concept AssetObject = std::is_base_of_v<Asset, T> && requires {
  T::kKind;
};

namespace detail {
// False (logged through the reader) for a malformed reference; true with a null asset for null and
// for a reference that does not resolve (also logged).
bool ReadAssetReference(const JsonValue& json, AssetKind kind, Ref<Asset>& asset, FieldReader& reader);
void WriteAssetReference(const Asset* asset, JsonValue& json, FieldWriter& writer);
}  // namespace detail

template <AssetObject T>
struct FieldCodec<Ref<T>> {
  static bool Read(const JsonValue& json, Ref<T>& value, FieldReader& reader) {
    Ref<Asset> asset;
    if (!detail::ReadAssetReference(json, T::kKind, asset, reader)) return false;
    value = dynamic_cast<T*>(asset.Get());
    return true;
  }
  static void Write(const Ref<T>& value, JsonValue& json, FieldWriter& writer) {
    detail::WriteAssetReference(value.Get(), json, writer);
  }
};

}  // namespace engine
