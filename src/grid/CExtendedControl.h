// CExtendedControl: the base of every control that paints itself through a retained
// off-screen surface (the tree/grid, the charts, the drop-down popups). OnPaint runs into
// the surface only when it is stale (after an Invalidate or a scroll); every paint event then
// copies just its rectangle from the surface, so an uncovered window costs a copy.
//
//   class TChart : public CExtendedControl {
//    protected:
//     void OnPaint(PaintEventArgs* e) override { /* the whole client area into e */ }
//     void OnVScroll(ScrollEventArgs* e) override { ...; ScrollClientArea(0, dy, {}); }
//   };
//
// It also creates the window's scroll bars from Scrollbars.Visible and its border from
// BorderStyle (re-applied when either changes while the window exists), owns the scroll
// bars' positions (SetScrollInfo/GetScrollInfo with the platform's meaning) and turns the
// bars' actions into WM_HSCROLL/WM_VSCROLL and then into ScrollEventArgs.
//
// A resize or an invalidation that arrives while OnPaint runs (a scroll bar that OnPaint
// makes appear resizes the viewport at once) takes effect after it: the surface is never
// replaced under a running paint, and the invalidation is not lost.
//
// The surface follows the client size lazily: a resize is applied when the surface is next
// used (a paint, a scroll, BufferedSurface), so a control that is never painted (a cell
// scrolled out of view) never allocates a picture. The pixels are those the resizes would
// have left one by one.
//
// Lifetime: as CControl's; it owns its surface and its scroll-bar options.
// Thread rules: GUI thread only.
#pragma once

#include <memory>
#include <vector>

#include "drawing/TBufferedSurface.h"
#include "forms/CControl.h"
#include "grid/ScrollInfo.h"
#include "grid/TScrollBarOptions.h"

namespace zelqo {

inline constexpr uint32_t WM_GETDLGCODE = 0x0087;
inline constexpr int64_t DLGC_WANTTAB = 2;
// DLGC_WANTALLKEYS together with DLGC_WANTCHARS.
inline constexpr int64_t DLGC_WANTALLKEYS_CHARS = 0x84;

class CExtendedControl : public CControl {
 public:
  explicit CExtendedControl(QWidget* parent = nullptr);
  ~CExtendedControl() override;

  // The options are changed through their own properties.
  TScrollBarOptions* get_Scrollbars() const noexcept { return ScrollbarOptions_.get(); }
  bool get_WaitingForPaint() const noexcept { return WaitingForPaint_; }
  void set_WaitingForPaint(bool value) noexcept { WaitingForPaint_ = value; }
  // Held, a paint copies the picture painted last and runs no OnPaint (the rows it would
  // show are being made aside, a share at a time); released, the control paints anew.
  bool get_PaintsHeld() const noexcept { return PaintsHeld_; }
  void set_PaintsHeld(bool value);
  // The surface at the client size (a resize not yet applied is applied now).
  TBufferedSurface* get_BufferedSurface();
  // Takes ownership; nil makes the next paint create a surface of the client size.
  void set_BufferedSurface(std::unique_ptr<TBufferedSurface> value) noexcept;

  void WndProc(TMessage& message) override;
  CreateParams* GetCreateParams() override;

  // Both mark the surface stale; the next paint runs OnPaint for the whole client area.
  void Invalidate() override;
  virtual void Invalidate(const CRectangle& rect);
  // Moves the visible picture by (dx, dy); a move in both directions or by a whole client
  // width or height repaints everything instead. The next paint runs OnPaint only for the
  // strips that scrolls uncovered since the last paint, once per strip (its clip rectangle,
  // the surface's graphics clipped to it), unless something else made the surface stale: what
  // a control draws must move with its content, or the control invalidates it.
  virtual void ScrollClientArea(int32_t dx, int32_t dy, const CRectangle& clip);
  // Adds rect to what the next paint after a scroll paints: a part of the picture that the
  // scroll changed besides moving it. Without a pending scroll it invalidates everything.
  void InvalidateScrolled(const CRectangle& rect);

  // The platform's scroll-bar state of bar (SB_HORZ, SB_VERT). Set answers the position it
  // keeps; Get fills the members fMask names and answers false for an unknown bar.
  int32_t SetScrollInfo(int32_t bar, const SCROLLINFO& info, bool redraw);
  bool GetScrollInfo(int32_t bar, SCROLLINFO& info) const;
  // The vertical bar over rows: range 0 … rowCount − 1, page fitting, position topRow; when
  // every row fits (fitting ≥ rowCount) nothing to scroll. Scrollbars.AlwaysVisible naming the
  // bar keeps an unneeded bar shown, disabled.
  void SetRowScrollInfo(int32_t rowCount, int32_t fitting, int32_t topRow);

 protected:
  virtual void OnHScroll(ScrollEventArgs* e);
  virtual void OnVScroll(ScrollEventArgs* e);
  // The buffered paint of one WM_PAINT (wParam the painter, lParam the rectangle to copy).
  void WmPaint(TMessage& message) override;
  // Resizes the surface to a non-empty client area; neither invalidates nor raises Resize.
  void OnResize(EventArgs* e) override;
  // Applies the creation parameters' scroll bars and border to the widget.
  void CreateWindowHandle() override;
  // The control owns scrolling: a bar's value change moves nothing by itself.
  void scrollContentsBy(int dx, int dy) override;

 private:
  struct BarState {
    int32_t Min = 0;
    int32_t Max = 0;
    uint32_t Page = 0;
    int32_t Pos = 0;
    bool DisableNoScroll = false;
  };

  void WmScroll(TMessage& message, TScrollOrientation orientation);
  // Notes the client size as the surface's next size; an empty client area keeps the surface.
  void DeferSurfaceResize();
  // Gives the surface the noted size, if any.
  void ApplySurfaceSize();
  // The next paint runs OnPaint, also when the mark comes while OnPaint runs.
  void MarkStale();
  void ConnectBar(QScrollBar* bar, uint32_t message);
  void ApplyBar(int32_t bar);
  void ApplyBorder();
  int32_t LargestPosition(const BarState& state) const noexcept;
  bool BarNamed(int32_t bar);

  std::unique_ptr<TBufferedSurface> BufferedSurface_;
  std::unique_ptr<TScrollBarOptions> ScrollbarOptions_;
  bool WaitingForPaint_ = false;
  bool PaintsHeld_ = false;
  BarState Bars_[2];
  // Set while OnPaint runs; what arrives meanwhile is applied after it.
  bool Painting_ = false;
  bool InvalidatedWhilePainting_ = false;
  bool ResizedWhilePainting_ = false;
  // The size the surface takes at its next use (0 x 0 for none) and the top-left part of its
  // picture that every size noted since its last resize covers.
  int32_t PendingWidth_ = 0;
  int32_t PendingHeight_ = 0;
  int32_t KeptWidth_ = 0;
  int32_t KeptHeight_ = 0;
  // Adds rect to StaleAreas_, joined with a rectangle it continues.
  void AddStaleArea(CRectangle rect);

  // The surface is stale only in StaleAreas_ (client coordinates): scrolls moved the rest.
  bool PartlyStale_ = false;
  std::vector<CRectangle> StaleAreas_;
};

}  // namespace zelqo
