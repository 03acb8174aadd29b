// The availability graph under the main window's day scale: a resource's availability
// profile (two units on weekdays from 8 to 17, less where it is allocated) with the time
// outside the interval shown shaded, and room for the unit labels at the left.
#include <QVBoxLayout>

#include "ScreenCatalog.h"
#include "css/ApplicationStyleSheet.h"
#include "css/TStylesheet.h"
#include "graph/TAvailabilityGraph.h"
#include "projectmodel/AvailabilityProfile.h"
#include "projectmodel/testing/WeekdayCalendar.h"
#include "timebar/MainWindowScales.h"
#include "timebar/TTimebarConfiguration.h"

namespace zelqo::screens {

namespace {

// Day(1) is Monday, 1 March 2010, so days 6 and 7 are the first weekend.
CDateTime Day(int32_t day, int32_t hour = 0) {
  return CDateTime::Create(2010, 3, 1).AddDays(day - 1).AddTicks(hour * CTimeSpan::TicksPerHour);
}

class GraphWindow : public QWidget {
 public:
  GraphWindow() : Configuration_(nullptr), Sheet_(nullptr) {
    Configuration_.set_Scales(MainWindowScales());
    Sheet_.set_CssString(ApplicationStyleSheetText());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Timebar_ = new TTimebar(this);
    Timebar_->setFixedHeight(40);
    Timebar_->set_StyleSheet(Sheet_.get_CssParser());
    Timebar_->set_Configuration(&Configuration_);
    Timebar_->set_ScaleIndex(1);
    layout->addWidget(Timebar_);
    Graph_ = new graph::TAvailabilityGraph(this);
    Graph_->setFixedHeight(200);
    Graph_->set_StyleSheet(Sheet_.get_CssParser());
    Graph_->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_None);
    Graph_->get_Yax()->set_Position(30);
    Graph_->get_Xax()->set_Position(20);
    Graph_->get_Yax()->set_UnitSize(50);
    // The interval runs from 3 to 24 March, while the scale is set to 1 March below, two days
    // before it.
    Graph_->get_BackGround()->set_StartDate(Day(3));
    Graph_->get_BackGround()->set_EndDate(Day(24));
    Graph_->set_Timebar(Timebar_);
    graph::TAvailabilityGraphLine* line = Graph_->get_Lines()->Add();
    line->set_Description(CString(u"Resource availability"));
    line->set_Data(Profile());
    line->set_Visible(true);
    layout->addWidget(Graph_);
    // With no margins or spacing, the height is the sum of the scale's 40 and the graph's 200.
    setFixedSize(600, 240);
    Timebar_->set_Date(Day(1));
    setWindowTitle(QString::fromUtf8("Availability graph"));
  }
  // The scale was created first, so QWidget deletes it before the graph; the graph has to drop its
  // pointer before that happens.
  ~GraphWindow() override { Graph_->set_Timebar(nullptr); }

 private:
  // Starts from two units and subtracts what is allocated: one unit from Thursday 4 March at 8
  // leaves one on that day and on Friday. That interval ends on a Saturday, which has no working
  // hours to take from.
  static Ref<IGraphLine> Profile() {
    Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(2.0);
    profile->set_Calendar(testing::WeekdayCalendar({{8, 17}}));
    // The range, 1 March to 9 April, covers every allocation below and the whole interval the
    // graph leaves unshaded.
    profile->PrepareDateRange(Day(1), Day(40));
    // Work already planned on the resource.
    profile->AllocateInterval(Day(4, 8), Day(6, 17), 1.0, false);
    // Takes both units, so nothing is left from Wednesday at 8 until Friday at noon; Friday
    // afternoon has two again.
    profile->AllocateInterval(Day(10, 8), Day(12, 12), 2.0, false);
    // Leaves one and a half units, a level between whole ones.
    profile->AllocateInterval(Day(17, 8), Day(19, 17), 0.5, false);
    return profile;
  }

  TTimebarConfiguration Configuration_;
  TStylesheet Sheet_;
  TTimebar* Timebar_ = nullptr;
  graph::TAvailabilityGraph* Graph_ = nullptr;
};

}  // namespace

static void AddGraphScreens(std::vector<ScreenEntry>& screens) {
  // The window is built only when the entry's function is called, and the caller owns it.
  screens.push_back({"availability-graph", [] { return std::unique_ptr<QWidget>(new GraphWindow()); }});
}

static const ScreenRegistration kGraphScreens(&AddGraphScreens);

}  // namespace zelqo::screens
