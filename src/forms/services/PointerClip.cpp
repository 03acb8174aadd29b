/*
 * Confines the pointer on X11 by grabbing it with an invisible window as its limit. Set first
 * releases the clip in force, then creates and maps the window, asks for the grab and records the
 * clip once the server agrees. That record is a single static, which Get reads and the next Set
 * releases. On platforms without an X11 connection, setting a rectangle throws.
 */
#include "forms/services/PointerClip.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "framework/system/CException.h"

namespace zelqo {

namespace {

// A null Connection means that no clip is held. Rect is the rectangle as asked for, not cut to 16
// bits.
struct X11Clip {
  xcb_connection_t* Connection = nullptr;
  xcb_window_t Window = XCB_NONE;
  CRectangle Rect = CRectangle::Empty();
};

X11Clip& Current() {
  static X11Clip clip;
  return clip;
}

xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) {
    const QString platform = qGuiApp ? QGuiApplication::platformName() : u"none"_qs;
    throw NotSupportedException(CString(u"Cursor.Clip: the display server (" + platform.toStdU16String() +
                                        u") cannot confine the pointer; only X11 can"));
  }
  return x11->connection();
}

xcb_window_t RootWindow(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

void Release(X11Clip& clip) {
  if (!clip.Connection) return;
  xcb_ungrab_pointer(clip.Connection, XCB_CURRENT_TIME);
  if (clip.Window != XCB_NONE) xcb_destroy_window(clip.Connection, clip.Window);
  // xcb buffers requests, so without the flush the pointer could stay confined until something
  // else is sent.
  xcb_flush(clip.Connection);
  clip = X11Clip{};
}

}  // namespace

CRectangle PointerClip::Get() { return Current().Rect; }

void PointerClip::Set(const CRectangle& rect) {
  X11Clip& clip = Current();
  // The old clip goes before anything can fail, so a Set that throws leaves no clip at all.
  Release(clip);
  // Returning before X11Connection() lets an empty rectangle pass without an exception on other
  // platforms.
  if (rect.IsEmpty()) return;
  xcb_connection_t* connection = X11Connection();
  const xcb_window_t root = RootWindow(connection);
  const xcb_window_t window = xcb_generate_id(connection);
  // An input-only window, kept below every other window: viewable, so that it can confine,
  // but never in the way of a click.
  const uint32_t overrideRedirect = 1;
  // X11 places windows in 16 bits: a larger rectangle is cut to what the server can hold.
  const auto coordinate = [](int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); };
  // X11 rejects a window of zero width or height, hence the lower bound of 1; a width of 70000
  // becomes 65535.
  const auto extent = [](int32_t v) { return static_cast<uint16_t>(std::clamp<int32_t>(v, 1, UINT16_MAX)); };
  xcb_create_window(connection, 0, window, root, coordinate(rect.X()), coordinate(rect.Y()), extent(rect.Width()),
                    extent(rect.Height()), 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
  const uint32_t below = XCB_STACK_MODE_BELOW;
  xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &below);
  // The window must be mapped before the grab, since the server refuses to confine to a window
  // that is not viewable.
  xcb_map_window(connection, window);
  // The program's own windows keep their pointer events while the grab holds.
  const uint16_t events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
  const xcb_grab_pointer_cookie_t cookie =
      xcb_grab_pointer(connection, 1, root, events, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, window, XCB_NONE,
                       XCB_CURRENT_TIME);
  std::unique_ptr<xcb_grab_pointer_reply_t, decltype(&std::free)> reply(
      xcb_grab_pointer_reply(connection, cookie, nullptr), &std::free);
  // The reply is null on a protocol error. The new window is not yet in clip, so Release would not
  // find it and it must be destroyed here.
  if (!reply || reply->status != XCB_GRAB_STATUS_SUCCESS) {
    xcb_destroy_window(connection, window);
    xcb_flush(connection);
    throw InvalidOperationException(CString(u"Cursor.Clip: the pointer is held by another program"));
  }
  clip = X11Clip{connection, window, rect};
}

}  // namespace zelqo
