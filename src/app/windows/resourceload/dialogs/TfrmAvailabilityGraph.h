// TfrmAvailabilityGraph: "Availability graph", a modal window that plots one availability
// line (a calendar's, from the calendar editor) under a time scale. The date picker sets the
// time scale's date; "Move to previous point" and "Move to next point" move the time scale to
// the line's previous or next change.
//
//   TfrmAvailabilityGraph graph(editor);
//   graph.Execute(availabilityProfile);   // binds the first line and runs modally
//
// GUI thread only.
#pragma once

#include <memory>

#include "app/windows/TAppForm.h"
#include "framework/system/CDateTime.h"
#include "projectmodel/AvailabilityInterfaces.h"

class QPushButton;
class QToolButton;

namespace zelqo {

class TDateEdit;
class TTimebar;
class TTimebarConfiguration;

namespace graph {
class TAvailabilityGraph;
class TAvailabilityGraphLine;
}  // namespace graph

class TfrmAvailabilityGraph : public TAppForm {
 public:
  explicit TfrmAvailabilityGraph(QWidget* owner = nullptr);
  ~TfrmAvailabilityGraph() override;

  // The graph's one line, "Resource availability".
  graph::TAvailabilityGraphLine* Line() const noexcept { return Line_; }
  // Binds line to the graph's line and runs the form modally.
  int Execute(const Ref<IGraphLine>& line);

  void btnScrollPrevClick();
  void btnScrollNextClick();

  TDateEdit* dtpDateTime = nullptr;
  QToolButton* btnScrollPrev = nullptr;
  QToolButton* btnScrollNext = nullptr;
  TTimebar* Timebar1 = nullptr;
  graph::TAvailabilityGraph* AvailabilityGraph1 = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

 private:
  void dtpDateTimeChange();

  std::unique_ptr<TTimebarConfiguration> TimebarConfiguration_;
  graph::TAvailabilityGraphLine* Line_ = nullptr;
};

// The date of the line's first point after date, or its last before date when forward is
// false, preparing the line as far as needed (up to two years); MinValue when there is none.
// The point at the empty date, where every profile starts, does not count.
CDateTime NeighbourPoint(IGraphLine& line, const CDateTime& date, bool forward);

}  // namespace zelqo
