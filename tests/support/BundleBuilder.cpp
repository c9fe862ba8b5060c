/*
 * Turns asset lists into bundle files by writing a JSON description and the asset files to disk,
 * then running the tool on that folder. Bundles gather under the shared root, and Manifest runs
 * the tool over that root as it stands, so build the bundles it should cover first. A failing tool
 * run is recorded as a test failure, yet the output path is still returned.
 */
#include "BundleBuilder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ProcessRun.h"
#include "platform/image/Image.h"
#include "platform/image/PngCodec.h"

namespace keel::test {
namespace {

void WriteText(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Makes a JSON string, putting a backslash before quotes and backslashes: a"b becomes "a\"b".
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string SolidPng(std::uint32_t width, std::uint32_t height, std::uint32_t rgba) {
  auto image = platform::NewImage(width, height);
  base::Bytes& pixels = (*image).pixels;
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    // The highest byte goes first: 0xff0000ff shifts by 24, 16, 8 and 0 to give ff 00 00 ff,
    // opaque red.
    for (std::size_t c = 0; c < 4; ++c) pixels[i + c] = static_cast<std::uint8_t>(rgba >> (24 - 8 * c));
  }
  auto png = platform::EncodePng(*image);
  return std::string(png->begin(), png->end());
}

BundleBuilder::BundleBuilder(std::filesystem::path scratch, std::filesystem::path root)
    : scratch_(std::move(scratch)), root_(std::move(root)) {}

std::filesystem::path BundleBuilder::Build(std::string_view key, const std::vector<BundleAssetSpec>& assets) {
  // The counter gives each build its own source folder, so building the same key twice leaves no
  // stale asset files in the second.
  const auto folder = scratch_ / ("bundle" + std::to_string(++built_));
  std::string description = "{\"key\": " + Quoted(key) + ", \"assets\": [";
  for (std::size_t i = 0; i < assets.size(); ++i) {
    const BundleAssetSpec& asset = assets[i];
    description += (i ? ", " : "") + std::string("{\"name\": ") + Quoted(asset.name) +
                   ", \"type\": " + Quoted(asset.type);
    if (asset.type != "Sprite") {
      // Named by position rather than by asset name, so names with slashes or repeats cannot upset
      // the paths.
      const std::string file = "file" + std::to_string(i);
      WriteText(folder / file, asset.content);
      description += ", \"file\": " + Quoted(file);
    }
    // Inserted verbatim, so it must already be valid JSON members without a leading comma.
    if (!asset.extra.empty()) description += ", " + asset.extra;
    description += "}";
  }
  WriteText(folder / "bundle.json", description + "]}");
  const auto out = root_ / (std::string(key) + ".res");
  // A key may hold slashes, as "res/resinfo" does, so the output can lie in a folder below the
  // root.
  std::filesystem::create_directories(out.parent_path());
  const ProcessRun run =
      RunProcess(scratch_, {KEEL_TOOL_PATH, "bundle", "build", folder.string(), out.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return out;
}

std::filesystem::path BundleBuilder::Manifest(std::string_view key) {
  const auto out = root_ / (std::string(key) + ".res");
  std::filesystem::create_directories(out.parent_path());
  const ProcessRun run = RunProcess(scratch_, {KEEL_TOOL_PATH, "bundle", "manifest", "--key",
                                               std::string(key), out.string(), root_.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return out;
}

}  // namespace keel::test
