// The buffered surface of a full-HD control: a paint request copies the whole surface to
// the window's painter, and a scroll shifts the image by one row step. Goal: each within
// 5 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "drawing/TBufferedSurface.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void BM_BitBltToDC(benchmark::State& state) {
  zelqo::TBufferedSurface surface;
  surface.Resize(kWidth, kHeight);
  QImage window(kWidth, kHeight, QImage::Format_RGB32);
  window.fill(Qt::black);
  QPainter painter(&window);
  for (auto _ : state) {
    surface.BitBltToDC(&painter, 0, 0, kWidth, kHeight, 0, 0);
    benchmark::DoNotOptimize(window.constBits());
  }
}
BENCHMARK(BM_BitBltToDC)->Unit(benchmark::kMillisecond);

void BM_Scroll(benchmark::State& state) {
  zelqo::TBufferedSurface surface;
  surface.Resize(kWidth, kHeight);
  for (auto _ : state) {
    surface.Scroll(0, 20, zelqo::CRectangle::Empty());
    benchmark::DoNotOptimize(surface.GdiPlusBitmap());
  }
}
BENCHMARK(BM_Scroll)->Unit(benchmark::kMillisecond);

}  // namespace
