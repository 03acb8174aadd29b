#include "drawing/internal/Device96.h"

namespace zelqo::internal {

const QImage& MeasuringDevice() {
  // GUI thread only, as every font operation; made once and kept until the process ends.
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    SetDpi96(image);
    return image;
  }();
  return device;
}

}  // namespace zelqo::internal
