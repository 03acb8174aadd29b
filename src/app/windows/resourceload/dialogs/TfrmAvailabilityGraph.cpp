/*
 * Runs a modal window that plots one availability line under a time scale and steps from one
 * change of the line to the next. Execute binds the line; the picker and the two arrows then act
 * on the time scale, which the graph is attached to. An arrow passes through MoveToPoint to
 * NeighbourPoint, which prepares the line in growing ranges until it finds a change. The form owns
 * the scale configuration, and the time scale has a plain pointer to it, so the destructor has to
 * detach them.
 */
#include "app/windows/resourceload/dialogs/TfrmAvailabilityGraph.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/widgets/TDateEdit.h"
#include "app/windows/ApplicationLook.h"
#include "app/windows/internal/QtDates.h"
#include "app/windows/main/MainWindowTimebar.h"
#include "forms/UnhandledException.h"
#include "forms/services/ModalRunner.h"
#include "graph/TAvailabilityGraph.h"
#include "graph/TAvailabilityGraphLine.h"
#include "timebar/TTimebar.h"

namespace zelqo {

namespace {

// The line is prepared block by block around the date until a point turns up, for at most
// two years: a calendar changes far more often than that.
constexpr int32_t SearchBlockDays = 31;
// 24 blocks of 31 days reach 744 days from the date.
constexpr int32_t SearchBlocks = 24;
// A point that the time scale's cell alignment moves back onto the date it came from is
// passed over; this many at most.
constexpr int32_t AlignedPointsPassed = 64;

QToolButton* SpeedButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setText(QString::fromUtf8(text));
  button->setToolTip(QString::fromUtf8(hint));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

// Each pass prepares from the date itself out to a farther end, not just the new block: forward
// from 10 March, the third pass covers 93 days, up to 11 June. The search ends with the first
// point found, so a nearby change costs one block.
CDateTime NeighbourPoint(IGraphLine& line, const CDateTime& date, bool forward) {
  for (int32_t block = 1; block <= SearchBlocks; ++block) {
    // Asked again in each pass. A line that needs no preparing already has its points, so one pass
    // decides and no limit of reach applies.
    const bool prepared = line.get_RequiresPrepare();
    const CDateTime reach = date.AddDays(forward ? SearchBlockDays * block : -SearchBlockDays * block);
    // The range is passed with the earlier date first in both directions.
    if (prepared) forward ? line.PrepareDateRange(date, reach) : line.PrepareDateRange(reach, date);
    // Beyond the prepared days the points are not yet the line's.
    const auto inReach = [&](const CDateTime& d) { return !prepared || (forward ? d < reach : d > reach); };
    Ref<IAvailabilityPointList> points = line.get_Points();
    const int32_t count = points ? points->Count() : 0;
    // Just a starting place for the scans below, which compare the dates themselves. With -1 the
    // forward scan begins at 0 and the backward scan does not run.
    const int32_t at = count > 0 ? points->FindDateIndex(date) : -1;
    if (forward) {
      for (int32_t i = std::max(at + 1, 0); i < count; ++i) {
        const CDateTime d = points->get_Item_point(i)->get_DateTime();
        // Strictly later, so a point lying on the date itself is passed over; otherwise the search
        // could return where it began.
        if (d > date) {
          // The first later point decides. If it lies on or beyond the reach, the scan stops and
          // the next pass prepares farther.
          if (inReach(d)) return d;
          break;
        }
      }
    } else {
      for (int32_t i = at; i >= 0; --i) {
        const CDateTime d = points->get_Item_point(i)->get_DateTime();
        if (d < date) {
          // MinValue is also the result for "none", so the point at the empty date must not be
          // returned as a find.
          if (d > CDateTime::MinValue() && inReach(d)) return d;
          break;
        }
      }
    }
    // A second pass would look at the same points again.
    if (!prepared) break;
  }
  return CDateTime::MinValue();
}

TfrmAvailabilityGraph::TfrmAvailabilityGraph(QWidget* owner) : TAppForm(owner) {
  setObjectName(QStringLiteral("frmAvailabilityGraph"));
  setWindowTitle(QStringLiteral("Availability graph"));
  resize(479, 312);
  UseApplicationBackground();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  auto* top = new QHBoxLayout();
  dtpDateTime = new TDateEdit(this);
  dtpDateTime->setObjectName(QStringLiteral("dtpDateTime"));
  dtpDateTime->setCalendarPopup(true);
  dtpDateTime->setDisplayFormat(QStringLiteral("d MMMM yyyy"));
  // Set before the signal is connected below, as dtpDateTimeChange needs Timebar1, which does not
  // exist yet.
  dtpDateTime->setDate(internal::ToQDate(CDateTime::Now()));
  btnScrollPrev = SpeedButton(this, "btnScrollPrev", "<", "Move to previous point");
  btnScrollNext = SpeedButton(this, "btnScrollNext", ">", "Move to next point");
  top->addWidget(dtpDateTime);
  top->addWidget(btnScrollPrev);
  top->addWidget(btnScrollNext);
  top->addStretch(1);
  layout->addLayout(top);

  TimebarConfiguration_ = CopyOfMainWindowScales();
  Timebar1 = new TTimebar(this);
  Timebar1->setObjectName(QStringLiteral("Timebar1"));
  Timebar1->setFixedHeight(40);
  // The time scale gets a plain pointer; TimebarConfiguration_ remains the owner.
  Timebar1->set_Configuration(TimebarConfiguration_.get());
  Timebar1->set_ScaleIndex(0);
  Timebar1->set_Date(CDateTime::Now().Date());
  layout->addWidget(Timebar1);

  AvailabilityGraph1 = new graph::TAvailabilityGraph(this);
  AvailabilityGraph1->setObjectName(QStringLiteral("AvailabilityGraph1"));
  AvailabilityGraph1->set_StyleSheet(ApplicationLook::Instance().Stylesheet()->get_CssParser());
  AvailabilityGraph1->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_Horizontal);
  Line_ = AvailabilityGraph1->get_Lines()->Add();
  Line_->set_Description(CString(u"Resource availability"));
  Line_->set_Visible(true);
  AvailabilityGraph1->set_Timebar(Timebar1);
  layout->addWidget(AvailabilityGraph1, 1);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  btnOK = new QPushButton(QStringLiteral("&OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);

  connect(dtpDateTime, &QDateEdit::dateChanged, this, [this] { GuardQtEntry([this] { dtpDateTimeChange(); }); });
  connect(btnScrollPrev, &QToolButton::clicked, this, [this] { GuardQtEntry([this] { btnScrollPrevClick(); }); });
  connect(btnScrollNext, &QToolButton::clicked, this, [this] { GuardQtEntry([this] { btnScrollNextClick(); }); });
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The child widgets are deleted by the base class, after this class's members. Without these calls
// the time scale would still point to a configuration already destroyed, and the graph to a time
// scale that may be deleted before it.
TfrmAvailabilityGraph::~TfrmAvailabilityGraph() {
  AvailabilityGraph1->set_Timebar(nullptr);
  Timebar1->set_Configuration(nullptr);
}

// The line must be bound before the modal run, which returns when the user closes the window. It
// stays bound afterwards.
int TfrmAvailabilityGraph::Execute(const Ref<IGraphLine>& line) {
  Line_->set_Data(line);
  return RunModal(*this);
}

void TfrmAvailabilityGraph::dtpDateTimeChange() { Timebar1->set_Date(internal::FromQDate(dtpDateTime->date())); }

namespace {

// Moves the time scale to the neighbouring point, or leaves it alone if there is none. The time
// scale may align a date to its cells, so the date is read back: if it is still the old one, the
// search goes on from the point and not from the time scale. Searching from the time scale would
// find the same point each time.
void MoveToPoint(TTimebar& timebar, IGraphLine* line, bool forward) {
  if (!line) return;
  const CDateTime start = timebar.get_Date();
  CDateTime from = start;
  for (int32_t passed = 0; passed < AlignedPointsPassed; ++passed) {
    const CDateTime point = NeighbourPoint(*line, from, forward);
    if (point == CDateTime::MinValue()) return;
    timebar.set_Date(point);
    // Any change counts as a move, even if alignment put the date somewhere other than on the
    // point.
    if (timebar.get_Date() != start) return;
    from = point;
  }
}

}  // namespace

// The reference from get_Data lasts until the call is over, so the bare pointer stays valid; with
// no line bound it is null and nothing moves.
void TfrmAvailabilityGraph::btnScrollPrevClick() { MoveToPoint(*Timebar1, Line_->get_Data().get(), false); }

void TfrmAvailabilityGraph::btnScrollNextClick() { MoveToPoint(*Timebar1, Line_->get_Data().get(), true); }

}  // namespace zelqo
