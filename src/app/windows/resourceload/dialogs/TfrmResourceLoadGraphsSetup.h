// TfrmResourceLoadGraphsSetup: the resource-load window's pop-up options panel ("Configure"):
// a custom date range, the graph type (its panel is hidden) and the choice of a graph per
// resource class or per scheduled resource, with OK and Cancel.
//
//   auto* setup = new TfrmResourceLoadGraphsSetup(window);   // a new one each time
//   setup->set_CloseQuery([](TfrmResourceLoadGraphsSetup& s) { if (s.ShowButtonPressed) ...; });
//   setup->Popup(point);                                     // modeless; frees itself on close
//
// The pickers are as wide as the longest date of their format in the font shown: where the
// design's row cannot hold them, the panel grows wider than the design.
// A frameless, stay-on-top pop-up: a click anywhere outside closes it, which counts as Cancel;
// what OK refuses is told inside the panel, never in a box over it.
// The close query runs as it closes, before it is freed, so the owner reads the fields and the
// controls there. GUI thread only.
#pragma once

#include <functional>

#include "app/windows/TAppForm.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace zelqo {

class TDateEdit;
class TfrmResourceLoadGraphsSetup : public TAppForm {
 public:
  static constexpr int DesignWidth = 404;
  static constexpr int DesignHeight = 263;

  explicit TfrmResourceLoadGraphsSetup(QWidget* parent = nullptr);

  // The panel's width: the design's, or wider where the date pickers need it.
  int PanelWidth() const noexcept { return PanelWidth_; }

  using CloseQueryHandler = std::function<void(TfrmResourceLoadGraphsSetup& setup)>;
  void set_CloseQuery(CloseQueryHandler handler) { CloseQuery_ = std::move(handler); }

  // Shows the panel modeless with its top-left corner at point (screen coordinates), moved
  // left so that its right edge stays inside the work area of the screen at that point.
  void Popup(const QPoint& point);

  // Closes with OK; a stop date not after the start date is refused in the panel instead.
  void btnOKClick();
  void btnCancelClick();

  // True when closed with OK.
  bool ShowButtonPressed = false;
  // True once OK or Cancel was pressed.
  bool IsClosed = false;

  QWidget* pnlDateRange = nullptr;
  TDateEdit* dtpRangeStart = nullptr;
  TDateEdit* dtpRangeStop = nullptr;
  // Tells why OK refused the range or a date typed; hidden until then.
  QLabel* lblRangeRefused = nullptr;
  QWidget* pnlGraphType = nullptr;
  QRadioButton* rbScheduled = nullptr;
  QRadioButton* rbAverage = nullptr;
  QWidget* pnlResourceClasses = nullptr;
  QRadioButton* rbPerClass = nullptr;
  QRadioButton* rbPerResource = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Places the date row's labels and pickers, the pickers at their text's width; answers the
  // width the row needs.
  int LayOutDateRow(QLabel* start, QLabel* stop);
  void ShowRefused(const QString& message);

  CloseQueryHandler CloseQuery_;
  int PanelWidth_ = DesignWidth;
  bool QueryDone_ = false;
};

}  // namespace zelqo
