// Everything the drawing layer makes to paint or measure on is set to 96 dpi, so that a
// point is 4/3 pixel on every machine.
#pragma once

#include <QImage>

namespace zelqo::internal {

// 96 dots per inch in dots per metre, as QImage keeps it (Qt rounds it back to 96 dpi).
inline constexpr int kDotsPerMeter96 = 3780;

inline void SetDpi96(QImage& image) {
  image.setDotsPerMeterX(kDotsPerMeter96);
  image.setDotsPerMeterY(kDotsPerMeter96);
}

// A small 96-dpi image to measure text on.
const QImage& MeasuringDevice();

}  // namespace zelqo::internal
