/*
 * Turns marked-up text into one style per UTF-16 unit in a single pass. At each '<', ReadTag
 * decides whether a well-formed tag starts there. ParseRichText keeps the current style and a
 * stack of the styles in force before each open tag, so a closing tag restores what its opening
 * tag changed.
 */
#include "engine/text/RichText.h"

#include <charconv>
#include <string>

#include "base/Utf.h"

namespace engine {

namespace {

enum class TagKind { Color, Size, Bold, Italic, Link };

struct OpenTag {
  TagKind kind;
  CharStyle before;
};

struct Tag {
  TagKind kind;
  bool closing = false;
  std::size_t length = 0;
  Color color;
  int size = 0;
  std::string linkId;
};

// A link id may be quoted: <link="id"> and <link=id> name the same link.
std::string_view Unquoted(std::string_view value) {
  // The size test keeps a lone quote from counting as both the opening and the closing one.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return value.substr(1, value.size() - 2);
  return value;
}

// Fills tag and returns true only for a complete, known tag starting at `at`. The body runs to the
// next '>', so in "<<b>" the first '<' yields the name "<b" and is refused, and the second starts
// a valid tag.
bool ReadTag(std::u16string_view text, std::size_t at, Tag& tag, bool links) {
  const std::size_t end = text.find(u'>', at);
  if (end == std::u16string_view::npos) return false;
  const std::string body = base::Utf16ToUtf8(text.substr(at + 1, end - at - 1));
  // Counts UTF-16 units including both brackets: 3 for "<b>".
  tag.length = end - at + 1;
  std::string_view view = body;
  tag.closing = view.starts_with('/');
  if (tag.closing) view.remove_prefix(1);
  const std::size_t equals = view.find('=');
  const std::string_view name = view.substr(0, equals);
  const std::string_view value =
      equals == std::string_view::npos ? std::string_view{} : view.substr(equals + 1);
  if (name == "b" || name == "i") {
    if (equals != std::string_view::npos) return false;
    tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
    return true;
  }
  if (name == "link" && links) {
    tag.kind = TagKind::Link;
    if (tag.closing) return equals == std::string_view::npos;
    tag.linkId = std::string(Unquoted(value));
    return !tag.linkId.empty();
  }
  if (name != "color" && name != "size") return false;
  tag.kind = name == "color" ? TagKind::Color : TagKind::Size;
  if (tag.closing) return equals == std::string_view::npos;
  if (value.empty()) return false;
  if (tag.kind == TagKind::Color) {
    const std::optional<Color> color = TryParseHtmlColor(value);
    if (!color) return false;
    tag.color = *color;
    return true;
  }
  const auto [ptr, error] = std::from_chars(value.data(), value.data() + value.size(), tag.size);
  // The whole value must be a positive number, so "12px", "0" and "-3" are refused.
  return error == std::errc{} && ptr == value.data() + value.size() && tag.size > 0;
}

}  // namespace

// A tag left open stays in force to the end of the text.
std::vector<CharStyle> ParseRichText(std::u16string_view text, std::vector<std::string>* linkIds) {
  std::vector<CharStyle> styles(text.size());
  std::vector<OpenTag> open;
  CharStyle current;
  for (std::size_t i = 0; i < text.size();) {
    Tag tag;
    if (text[i] == u'<' && ReadTag(text, i, tag, linkIds != nullptr)) {
      bool accepted = true;
      if (tag.closing) {
        // Only the innermost open tag can be closed. In "<b><i>x</b>" the "</b>" shows as text,
        // and bold and italic both go on.
        accepted = !open.empty() && open.back().kind == tag.kind;
        if (accepted) {
          current = open.back().before;
          open.pop_back();
        }
      } else {
        open.push_back({tag.kind, current});
        if (tag.kind == TagKind::Color) {
          current.hasColor = true;
          current.color = tag.color;
        } else if (tag.kind == TagKind::Size) {
          current.size = tag.size;
        } else if (tag.kind == TagKind::Link) {
          // The index is taken before the id is appended, and counts ids the caller's list already
          // held. linkIds is not null here, since ReadTag accepts links only when it was given.
          current.link = static_cast<int>(linkIds->size());
          linkIds->push_back(tag.linkId);
        } else if (tag.kind == TagKind::Bold) {
          current.bold = true;
        } else {
          current.italic = true;
        }
      }
      if (accepted) {
        for (std::size_t k = 0; k < tag.length; ++k) styles[i + k].markup = true;
        i += tag.length;
        continue;
      }
    }
    // Also reached by a '<' that starts no accepted tag: it takes the current style, and scanning
    // goes on with the next unit.
    styles[i] = current;
    ++i;
  }
  return styles;
}

}  // namespace engine
