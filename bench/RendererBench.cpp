// The renderer drawing a frame of grid cells on a full-HD surface: each cell a background
// fill, four border sides and one line of text in the default font. Goals: 2,000 cells
// within 16 ms, and 2,000 cells within 12 times the time of 200. An image of 16 x 16 with
// a drop shadow: 1,000 calls within 20 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>

#include "css/CStyle.h"
#include "css/Renderer.h"
#include "drawing/DrawingInit.h"
#include "drawing/SystemFonts.h"

namespace zelqo {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Text needs a GUI application: one offscreen application with the drawing layer for the
// whole run.
void StartGui() {
  // Both live until the process ends: Qt must not be torn down by static destructors.
  static QApplication* app = nullptr;
  if (app) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_renderer";
  static char* argv[] = {name, nullptr};
  app = new QApplication(argc, argv);
  static DrawingScope* drawing = new DrawingScope();
  (void)drawing;
}

Ref<IStyle> CellStyle() {
  Ref<IStyle> style = MakeRef<CStyle>(nullptr);
  style->set_Font(SystemFonts::DefaultFont());
  style->set_CColor(CColor::Black());
  style->set_VerticalAlign(Alignment_Middle);
  style->get_Background()->set_CColor(CColor::FromArgb(0xFFF4F6FAu));
  style->get_Padding()->set_Left(2);
  const Ref<IBorderStyle> border = style->get_Border();
  for (const auto& side : {border->get_Top(), border->get_Left(), border->get_Right(), border->get_Bottom()}) {
    side->set_Style(LineStyle_Solid);
    side->set_CColor(CColor::FromArgb(0xFFC0C0C0u));
    side->set_Width(1);
  }
  return style;
}

void BM_CellFrame(benchmark::State& state) {
  StartGui();
  const int cells = static_cast<int>(state.range(0));
  // The surface of a styled control (TBufferedSurface): 32-bit RGB.
  auto surface = MakeRef<CBitmap>(kWidth, kHeight, CPixelFormat::Format32bppRGB);
  auto g = CGraphics::FromImage(*surface);
  const Ref<IStyle> style = CellStyle();
  constexpr int kCellWidth = 96;  // 20 columns of 96 pixels fill the width
  constexpr int kCellHeight = 20;
  constexpr int kColumns = kWidth / kCellWidth;
  const CString text(u"Task 1234 design");
  for (auto _ : state) {
    for (int i = 0; i < cells; ++i) {
      const int row = (i / kColumns) % (kHeight / kCellHeight);
      const CRectangle cell = CRectangle::Create((i % kColumns) * kCellWidth, row * kCellHeight, kCellWidth, kCellHeight);
      Renderer::RenderBackground(*g, style.get(), cell);
      Renderer::RenderBorders(*g, style.get(), cell, Borders::All);
      Renderer::RenderText(*g, style.get(), cell, text);
    }
    benchmark::DoNotOptimize(surface.get());
  }
  state.SetComplexityN(cells);
}
BENCHMARK(BM_CellFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_RenderImageWithShadow(benchmark::State& state) {
  StartGui();
  auto surface = MakeRef<CBitmap>(200, 200);
  auto g = CGraphics::FromImage(*surface);
  auto image = MakeRef<CBitmap>(16, 16);
  std::fill(image->MutablePixels().Pixels.begin(), image->MutablePixels().Pixels.end(), 0xFF3060C0u);
  Ref<IStyle> style = MakeRef<CStyle>(nullptr);
  style->get_Shadow()->set_CColor(CColor::FromArgb(0xFF808080u));
  style->get_Shadow()->set_OffsetX(2);
  style->get_Shadow()->set_OffsetY(2);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) Renderer::RenderImage(*g, style.get(), (i * 7) % 180, (i * 13) % 180, *image);
    benchmark::DoNotOptimize(surface.get());
  }
}
BENCHMARK(BM_RenderImageWithShadow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelqo
