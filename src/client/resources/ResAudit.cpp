/*
 * Keeps two lookup lists parsed from text and answers queries against them. InitBundle and
 * InitAltas each clear their own list and refill it through ForEachEntry, so a repeated call
 * replaces the earlier content. GetPath builds on IsHaveBundle and prefixes the paths it finds.
 * While the bundle list is empty, GetPath returns its input.
 */
#include "client/resources/ResAudit.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "base/Format.h"
#include "base/Log.h"
#include "client/config/GameConst.h"
#include "engine/bundles/BundleKey.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(ResAudit, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ResAudit, Hotfix0_InitBundle);
KEEL_REGISTER_HOTFIX(ResAudit, Hotfix0_InitAltas);
KEEL_REGISTER_HOTFIX(ResAudit, Hotfix0_IsHaveBundle);
KEEL_REGISTER_HOTFIX(ResAudit, Hotfix0_IsHaveAltasImage);
KEEL_REGISTER_HOTFIX(ResAudit, Hotfix0_GetPath);

namespace {

// Calls `take` with every entry line of a list text and its 1-based line number. Lists written on
// Windows end their lines in "\r\n"; the "\r" is not part of the entry.
template <class Take>
void ForEachEntry(std::string_view text, Take take) {
  std::size_t number = 0;
  // A trailing "\n" yields one last empty line, skipped below; without it, end becomes the text
  // size and start passes it, which ends the loop. For "head\na\n\nb" the calls are (a, 2) and (b,
  // 4), as blank lines still count.
  for (std::size_t start = 0; start <= text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (number == 0 || line.empty()) continue;
    take(line, number + 1);
  }
}

}  // namespace

ResAudit::ResAudit() {
  KEEL_HOTFIX_CTOR(ResAudit, c_Hotfix0_ctor);
}

void ResAudit::InitBundle(const std::string& text) {
  KEEL_HOTFIX(ResAudit, Hotfix0_InitBundle, text);
  BundleList.clear();
  ForEachEntry(text, [&](std::string_view line, std::size_t) { BundleList.emplace_back(line); });
}

void ResAudit::InitAltas(const std::string& text) {
  KEEL_HOTFIX(ResAudit, Hotfix0_InitAltas, text);
  AltasDict.clear();
  ForEachEntry(text, [&](std::string_view line, std::size_t number) {
    const std::size_t separator = line.find(';');
    if (separator == std::string_view::npos) {
      const std::string message =
          base::Format("InitAltas: line {0} of the atlas list has no \";\": {1}", number, line);
      base::Log::Error("ResAudit", "{0}", message);
      throw std::invalid_argument(message);
    }
    std::string_view image = line.substr(separator + 1);
    // A further ";" ends the image name: "ui/a;icon;7" stores "icon" under "ui/a". Without one,
    // npos keeps the whole rest. Lines with the same atlas path collect in one vector, in text
    // order.
    image = image.substr(0, image.find(';'));
    AltasDict[std::string(line.substr(0, separator))].emplace_back(image);
  });
}

bool ResAudit::IsHaveBundle(const std::string& path) {
  KEEL_HOTFIX(ResAudit, Hotfix0_IsHaveBundle, path);
  // Only the query is lowered, the list lines are compared as written: "UI/Main" finds "ui/main".
  return std::ranges::find(BundleList, engine::LowerAscii(path)) != BundleList.end();
}

bool ResAudit::IsHaveAltasImage(const std::string& altasPath, const std::string& imageName) {
  KEEL_HOTFIX(ResAudit, Hotfix0_IsHaveAltasImage, altasPath, imageName);
  // Both names must match exactly, case included, unlike in IsHaveBundle. Using find adds no empty
  // entry for an unknown atlas.
  auto atlas = AltasDict.find(altasPath);
  return atlas != AltasDict.end() && std::ranges::find(atlas->second, imageName) != atlas->second.end();
}

std::string ResAudit::GetPath(const std::string& path) {
  KEEL_HOTFIX(ResAudit, Hotfix0_GetPath, path);
  // The prefix goes before the path as given, not before its lower-case form.
  return IsHaveBundle(path) ? GameConst::RES_AUDIT1 + path : path;
}
