// The typed reveal of a UI text, as a tween track: which part of a text shows when `visible` of its
// characters (UTF-16 units) are out. With rich text the markup always stays, so every tag keeps its pair and
// style, and only characters beyond the count are left out; a surrogate pair shows whole or not at all.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// The characters a reveal of `text` counts: all UTF-16 units, or those outside markup with rich text.
std::size_t RevealLength(std::string_view text, bool richText);
std::string RevealedText(std::string_view text, std::size_t visible, bool richText);

class Text;

// Shows the first characters of `to`, as many as the eased share of its length (rounded), on the text.
class TextTrack final : public TweenTrack {
 public:
  TextTrack(Text& target, std::string to, bool richText);
  const std::shared_ptr<detail::Anchor>& Target() const override { return anchor_; }
  void Capture() override;
  void Apply(float eased) override;
  void ApplyStart() override;
  void ApplyEnd() override;
  // A reveal has nothing to add up: each loop reveals the same text again.
  void ShiftByChange() override {}

 private:
  void Write(std::string text);

  std::shared_ptr<detail::Anchor> anchor_;
  std::string start_;
  std::string end_;
  bool richText_;
  std::size_t length_;
};

}  // namespace engine
