/*
 * Builds a Gantt chart under a day scale on a small project made up in code. The constructor fills
 * the model first, sets up the scale and the chart from the one style sheet the window holds, and
 * only then ties the chart to the scale and to the rows. Showing the window updates the
 * current-time marker, and destroying it unties the chart from the scale.
 */
#include "GanttWindow.h"

#include <QVBoxLayout>

#include "css/ApplicationStyleSheet.h"
#include "data/TDataModelView.h"
#include "gantt/ProjectWindowChartOptions.h"
#include "gantt/ProjectWindowTemplates.h"
#include "timebar/MainWindowScales.h"

namespace zelqo::screens {

namespace {

using testing::Text;

// Days count from 1: Day(1) is midnight on Monday, 1 March 2010, and Day(9, 12) is noon on 9
// March.
CDateTime Day(int32_t day, int32_t hour = 0) {
  return CDateTime::Create(2010, 3, 1).AddDays(day - 1).AddTicks(hour * CTimeSpan::TicksPerHour);
}

}  // namespace

GanttWindow::GanttWindow()
    : Configuration_(nullptr), Sheet_(nullptr), Clock_(Day(9, 12), CTimeSpan(int64_t{0})), Installed_(Clock_) {
  // The columns come before Fill, which writes to them by name.
  for (const char16_t* field : {u"Name", u"Start", u"Stop", u"ActualStart", u"ActualStop", u"ConstraintDate"})
    Model_->AddPropertyColumn(field);
  Fill();
  Configuration_.set_Scales(MainWindowScales());
  Sheet_.set_CssString(ApplicationStyleSheetText());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* timebar = new TTimebar(this);
  timebar->setFixedHeight(40);
  timebar->set_StyleSheet(Sheet_.get_CssParser());
  timebar->set_Configuration(&Configuration_);
  timebar->set_ScaleIndex(1);
  layout->addWidget(timebar);
  auto* chart = new TGanttControl(this);
  chart->BeginLoading();
  chart->set_StyleSheet(Sheet_.get_CssParser());
  Ref<IGanttbarTemplateList> templates = ProjectWindowTemplates();
  for (int32_t i = 0; i < templates->Count(); ++i) chart->get_Templates()->Add(templates->get_Item(i));
  LoadProjectWindowMarkers(*chart->get_Markers());
  chart->get_BackgroundOptions()->get_OutsideProjectDatesCss()->set_CssClass(CString(u"outsideprojectdates"));
  // These equal the earliest start and the latest stop in Fill, 2 and 22 March; change them
  // together.
  chart->get_BackgroundOptions()->set_ProjectStartDate(Day(2));
  chart->get_BackgroundOptions()->set_ProjectEndDate(Day(22));
  chart->Loaded();
  chart->set_Timebar(timebar);
  chart->set_DataModelView(Model_->get_DefaultView());
  layout->addWidget(chart, 1);
  setFixedSize(800, 360);
  timebar->set_Date(Day(1));
  Chart_ = chart;
  Timebar_ = timebar;
  setWindowTitle(QString::fromUtf8("Gantt chart"));
}

// QWidget deletes its children after this body, the scale before the chart as it was created
// first, so the chart lets go of it here.
GanttWindow::~GanttWindow() { Chart_->set_Timebar(nullptr); }

void GanttWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  Chart_->UpdateCurrentTimeMarker();
}

// The name is also the key by which Set finds the row, so it must be unique. Stop is the midnight
// that begins its day: Requirements, 2 to 5, covers 2, 3 and 4 March.
void GanttWindow::Task(const char16_t* name, const char16_t* parent, int32_t start, int32_t stop) {
  if (parent) Model_->Add(Text(name), Text(parent), 3);
  else Model_->Add(Text(name), CObject(), 2);
  Model_->Set(name, u"Name", CObject(CString(name)));
  Model_->Set(name, u"Start", Day(start).ToCObject());
  Model_->Set(name, u"Stop", Day(stop).ToCObject());
}
// A name that no row has changes nothing.
void GanttWindow::Expand(const char16_t* name) {
  Ref<IRowList> rows = Model_->get_Rows();
  for (int32_t i = 0; i < rows->Count(); ++i)
    if (rows->get_Row(i)->get_Data().ToString() == CString(name))
      Model_->get_DefaultView()->SetRowProperties(rows->get_Row(i).get(),
                                                  MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
}
void GanttWindow::Fill() {
  Task(u"Design", nullptr, 2, 9);
  Task(u"Requirements", u"Design", 2, 5);
  Task(u"Drafts", u"Design", 5, 9);
  Task(u"Design approved", u"Design", 9, 9);
  Task(u"Build", nullptr, 9, 19);
  Task(u"Foundation", u"Build", 9, 13);
  Task(u"Walls", u"Build", 12, 17);
  Task(u"Roof", u"Build", 16, 19);
  Task(u"Handover", nullptr, 19, 22);
  Task(u"Inspection", u"Handover", 19, 21);
  Task(u"Keys", u"Handover", 22, 22);
  Expand(u"Design");
  Expand(u"Build");
  // Actual dates of the work done, and a constraint on the walls.
  for (const char16_t* done : {u"Requirements", u"Drafts", u"Foundation"}) {
    // Copies the planned dates, so this has to follow the Task calls: Foundation gets 9 and 13
    // March.
    Model_->Set(done, u"ActualStart", Model_->Values[{done, u"Start"}]);
    Model_->Set(done, u"ActualStop", Model_->Values[{done, u"Stop"}]);
  }
  Model_->Set(u"Walls", u"ConstraintDate", Day(12).ToCObject());
}

}  // namespace zelqo::screens
