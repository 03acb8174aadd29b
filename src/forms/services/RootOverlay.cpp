#include "forms/services/RootOverlay.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "forms/services/ScreenOverlay.h"

namespace zelqo {

namespace {

xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_screen_t* FirstScreen(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

// The root visual's pixel of a colour (a true-colour visual: each channel into its mask).
uint32_t PixelOf(xcb_screen_t* screen, const QColor& color) {
  for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
    for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
      if (v.data->visual_id != screen->root_visual) continue;
      auto channel = [](uint32_t mask, int value) {
        if (mask == 0) return uint32_t{0};
        const int bits = std::popcount(mask);
        const uint32_t scaled = static_cast<uint32_t>(value) >> std::max(0, 8 - bits);
        return (scaled << std::countr_zero(mask)) & mask;
      };
      return channel(v.data->red_mask, color.red()) | channel(v.data->green_mask, color.green()) |
             channel(v.data->blue_mask, color.blue());
    }
  return screen->white_pixel;
}

int16_t Coordinate(int v) { return static_cast<int16_t>(std::clamp(v, int{INT16_MIN}, int{INT16_MAX})); }
uint16_t Extent(int v) { return static_cast<uint16_t>(std::clamp(v, 0, int{UINT16_MAX})); }

}  // namespace

bool RootOverlay::Available() { return X11Connection() != nullptr; }

void RootOverlay::Draw(const ReversibleItem& item, const QRegion& ownWindows) {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return;
  xcb_screen_t* screen = FirstScreen(connection);
  const QRegion outside = QRegion(0, 0, screen->width_in_pixels, screen->height_in_pixels).subtracted(ownWindows);
  if (outside.isEmpty()) return;

  const xcb_gcontext_t gc = xcb_generate_id(connection);
  const uint32_t function = item.Rop == R2_XORPEN ? XCB_GX_XOR : XCB_GX_EQUIV;
  const bool dotted = item.IsFrame && !item.Thick;
  const uint32_t values[] = {function, PixelOf(screen, item.Color), item.Thick ? 2u : 0u,
                             dotted ? uint32_t{XCB_LINE_STYLE_ON_OFF_DASH} : uint32_t{XCB_LINE_STYLE_SOLID},
                             XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS};
  xcb_create_gc(connection, gc, screen->root,
                XCB_GC_FUNCTION | XCB_GC_FOREGROUND | XCB_GC_LINE_WIDTH | XCB_GC_LINE_STYLE | XCB_GC_SUBWINDOW_MODE,
                values);
  if (dotted) {
    const uint8_t dashes[] = {1, 1};
    xcb_set_dashes(connection, gc, 0, 2, dashes);
  }
  std::vector<xcb_rectangle_t> clip;
  for (const QRect& r : outside)
    clip.push_back({Coordinate(r.x()), Coordinate(r.y()), Extent(r.width()), Extent(r.height())});
  xcb_set_clip_rectangles(connection, XCB_CLIP_ORDERING_UNSORTED, gc, 0, 0, static_cast<uint32_t>(clip.size()),
                          clip.data());
  if (item.IsFrame) {
    const xcb_rectangle_t frame{Coordinate(item.Rect.x()), Coordinate(item.Rect.y()),
                                Extent(item.Rect.width() - 1), Extent(item.Rect.height() - 1)};
    xcb_poly_rectangle(connection, screen->root, gc, 1, &frame);
  } else {
    const xcb_point_t points[] = {{Coordinate(item.Start.x()), Coordinate(item.Start.y())},
                                  {Coordinate(item.End.x()), Coordinate(item.End.y())}};
    xcb_poly_line(connection, XCB_COORD_MODE_ORIGIN, screen->root, gc, 2, points);
  }
  xcb_free_gc(connection, gc);
  xcb_flush(connection);
}

}  // namespace zelqo
