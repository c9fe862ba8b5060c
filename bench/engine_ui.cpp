// The UI engine layer: layout of a 2,000-node tree after a screen-size change, text layout of 10,000 short
// labels, and rendering a 1280 x 720 frame. Each layout benchmark has a bare-loop twin that does the same
// arithmetic on plain arrays, the limit the engine's cost is measured against (the ratio of the two).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/Utf.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/assets/Sprite.h"
#include "engine/render/Frame.h"
#include "engine/render/UiRenderer.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

constexpr int kPanels = 20;
constexpr int kRowsPerPanel = 99;  // 20 panels of 1 + 99 nodes, under one canvas: 2,001 nodes
constexpr int kLabels = 10'000;

// The count is multiplied by the iterations, divided by the time and inverted, which gives seconds
// per item: 2,000 items in 1 ms per iteration show as 500 ns.
void PerItem(benchmark::State& state, std::int64_t items) {
  state.counters["per_item"] =
      benchmark::Counter(static_cast<double>(items),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Log sinks are process-wide, so they are removed before the world is made and no log line costs
// console time in a measurement.
std::unique_ptr<engine::World> QuietWorld() {
  base::Log::RemoveAllSinks();
  return std::make_unique<engine::World>();
}

// Panels side by side, each stretched to the canvas height and laying its rows out in a column.
void BuildTree(engine::World& world) {
  engine::Node& canvas = world.CreateRectNode("canvas");
  canvas.AddComponent<engine::Canvas>();
  for (int p = 0; p < kPanels; ++p) {
    engine::Node& panel = world.CreateRectNode("panel", &canvas);
    engine::RectTransform& rect = *panel.GetRect();
    // The anchors are fractions of the canvas: panel 3 spans 0.15 to 0.20 of its width. With a
    // zero size delta the panel is exactly that span, so a new screen width resizes every panel.
    rect.SetAnchorMin({static_cast<float>(p) / kPanels, 0});
    rect.SetAnchorMax({static_cast<float>(p + 1) / kPanels, 1});
    rect.SetSizeDelta({0, 0});
    panel.AddComponent<engine::VerticalLayoutGroup>();
    for (int r = 0; r < kRowsPerPanel; ++r) world.CreateRectNode("row", &panel);
  }
}

void BM_UiLayoutAfterScreenChange(benchmark::State& state) {
  auto world = QuietWorld();
  BuildTree(*world);
  // One frame ahead of the loop keeps first-frame work out of the timing.
  world->Step(1.0 / 60);
  int width = 1280;
  for (auto _ : state) {
    // The width flips on each iteration, 1000 first, so every pass lays out a changed screen.
    width = width == 1280 ? 1000 : 1280;
    world->App().Facts().screenWidth = width;
    // Called directly rather than through Step, so the rest of a frame is not timed.
    engine::CanvasUpdate::Run(*world);
  }
  // 20 panels of 100 nodes make 2,000 items; the canvas itself is not counted.
  PerItem(state, kPanels * (kRowsPerPanel + 1));
}
BENCHMARK(BM_UiLayoutAfterScreenChange);

// The same layout on plain arrays: each panel's size from the screen, each row's share of the column.
void BM_UiLayoutBareLoop(benchmark::State& state) {
  struct Row {
    float x, y, w, h;
  };
  // Each panel is followed by its 99 rows, so panel 1 sits at index 100.
  std::vector<Row> rows(static_cast<std::size_t>(kPanels * (kRowsPerPanel + 1)));
  float width = 1280;
  for (auto _ : state) {
    width = width == 1280 ? 1000 : 1280;
    const float panelWidth = width / kPanels;
    // 720 / 99 is about 7.27 units for each row, placed relative to its panel.
    const float rowHeight = 720.0f / kRowsPerPanel;
    std::size_t i = 0;
    for (int p = 0; p < kPanels; ++p) {
      rows[i++] = {static_cast<float>(p) * panelWidth, 0, panelWidth, 720};
      for (int r = 0; r < kRowsPerPanel; ++r)
        rows[i++] = {0, static_cast<float>(r) * rowHeight, panelWidth, rowHeight};
    }
    // Together these two make the compiler treat the array as read, so it cannot drop the stores.
    benchmark::DoNotOptimize(rows.data());
    benchmark::ClobberMemory();
  }
  PerItem(state, kPanels * (kRowsPerPanel + 1));
}
BENCHMARK(BM_UiLayoutBareLoop);

// Built on the first call and shared by the text and render benchmarks. Even entries are Latin and
// odd ones Chinese, and the number repeats every 100, so the 10,000 labels hold 100 distinct
// strings.
const std::vector<std::string>& Labels() {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> all;
    for (int i = 0; i < kLabels; ++i)
      all.push_back(i % 2 ? "等级 " + std::to_string(i % 100) : "Level " + std::to_string(i % 100));
    return all;
  }();
  return labels;
}

engine::TextGenerationSettings LabelSettings() {
  engine::TextGenerationSettings settings;
  settings.font = engine::FontLibrary::Default();
  settings.fontSize = 20;
  settings.generationExtents = {160, 30};
  return settings;
}

void BM_TextLayoutLabels(benchmark::State& state) {
  const auto settings = LabelSettings();
  // A single generator serves all the labels, in the warm-up and in the timed loop.
  engine::TextGenerator generator;
  for (const std::string& label : Labels())
    generator.Populate(label, settings);  // glyphs into the atlas once
  for (auto _ : state) {
    for (const std::string& label : Labels()) {
      generator.Populate(label, settings);
      benchmark::DoNotOptimize(generator.Vertices().data());
    }
  }
  PerItem(state, kLabels);
}
BENCHMARK(BM_TextLayoutLabels);

// The limit: per label, look each character's advance up and place four corners, with no shaping.
void BM_TextLayoutBareLoop(benchmark::State& state) {
  std::vector<std::u32string> labels;
  for (const std::string& label : Labels()) {
    std::u32string codes;
    // DecodeUtf8 moves `pos` past the character it reads, which is why the loop has no step of its
    // own. Decoding here keeps it out of the timing.
    for (std::size_t pos = 0; pos < label.size();) codes.push_back(base::DecodeUtf8(label, pos));
    labels.push_back(codes);
  }
  const auto font = engine::FontLibrary::Default();
  // Advances are scaled from font units to size 20 up front: 500 units in an em of 1,000 give 10.
  // The timed loop then only reads the table.
  std::vector<float> advance(0x10000);
  for (char32_t c = 0; c < 0x10000; ++c)
    advance[c] = font->Advance(font->GlyphOf(c)) * 20.0f / font->UnitsPerEm();
  std::vector<float> corners;
  for (auto _ : state) {
    for (const std::u32string& label : labels) {
      corners.clear();
      float pen = 0;
      for (char32_t c : label) {
        // The mask keeps the index inside the table; the labels' characters all lie below 0x10000,
        // so it changes none of them.
        const float a = advance[c & 0xFFFF];
        // Four x, y pairs per character, from the pen to the pen plus the advance. Clearing the
        // vector keeps its capacity, so later labels rarely allocate.
        corners.insert(corners.end(), {pen, 0, pen + a, 0, pen + a, -20, pen, -20});
        pen += a;
      }
      benchmark::DoNotOptimize(corners.data());
    }
  }
  PerItem(state, kLabels);
}
BENCHMARK(BM_TextLayoutBareLoop);

void BM_RenderFrame500Images200Texts(benchmark::State& state) {
  auto world = QuietWorld();
  engine::Node& canvas = world->CreateRectNode("canvas");
  canvas.AddComponent<engine::Canvas>();
  auto texture = engine::Texture::Create(64, 64);
  for (int y = 0; y < 64; ++y) {
    // 63 * 4 is 252, so the gradient fits a byte without wrapping.
    for (int x = 0; x < 64; ++x)
      texture->SetPixel(x, y, {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 128, 255});
  }
  auto sprite = engine::Sprite::Create(texture, {0, 0, 64, 64});
  for (int i = 0; i < 500; ++i) {
    engine::Node& node = world->CreateRectNode("image", &canvas);
    auto* image = node.AddComponent<engine::Image>();
    // Odd images get the sprite and even ones have none, while every third image is translucent,
    // so the frame mixes textured, plain and blended quads.
    if (i % 2) image->SetSprite(sprite);
    image->SetColor({1, 1, 1, i % 3 ? 1.0f : 0.6f});
    // The multipliers scatter the images in a repeatable way, x from -600 to 599 and y from -340
    // to 339: image 30 lands at (-210, 90).
    node.GetRect()->SetAnchoredPosition(
        {static_cast<float>((i * 53) % 1200 - 600), static_cast<float>((i * 37) % 680 - 340)});
    node.GetRect()->SetSizeDelta({64, 64});
  }
  for (int i = 0; i < 200; ++i) {
    engine::Node& node = world->CreateRectNode("text", &canvas);
    auto* text = node.AddComponent<engine::Text>();
    text->SetFontSize(18);
    text->SetText(Labels()[static_cast<std::size_t>(i)]);
    node.GetRect()->SetAnchoredPosition(
        {static_cast<float>((i * 71) % 1100 - 550), static_cast<float>((i * 29) % 660 - 330)});
    node.GetRect()->SetSizeDelta({160, 30});
  }
  // The world is stepped once, before timing; the loop then draws the same unchanged scene each
  // time.
  world->Step(1.0 / 60);
  engine::Frame frame(1280, 720);
  for (auto _ : state) {
    engine::UiRenderer::Render(*world, frame);
    benchmark::DoNotOptimize(frame.Pixels().data());
  }
  // With 1e-3 as the count, the inverted rate reads in milliseconds: a 5 ms frame gives 0.005 /
  // 0.001 = 5.
  state.counters["ms_per_frame"] =
      benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderFrame500Images200Texts)->Unit(benchmark::kMillisecond);

}  // namespace
