// The charts stored in a form whole: a Gantt chart, a time scale and an availability graph
// with every property the forms keep of them, and their references to the other components
// of the form (row heights, time scale, view, style sheet, configuration), written, read
// into a fresh form and written again; and the bad forms that must fail cleanly.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "css/TStylesheet.h"
#include "data/TDataModelViewComponent.h"
#include "gantt/TGanttControl.h"
#include "gantt/TMarker.h"
#include "graph/TAvailabilityGraph.h"
#include "grid/TRowHeightSynchronizer.h"
#include "platform/TFiler.h"
#include "timebar/MainWindowScales.h"
#include "timebar/TTimebar.h"
#include "timebar/TTimebarConfiguration.h"

namespace zelqo {
namespace {

using graph::TAvailabilityGraph;

CDateTime Day(int32_t day) { return CDateTime::Create(2026, 3, day); }

template <class T>
T* Named(platform::TComponent& form, const char16_t* name) {
  return dynamic_cast<T*>(form.FindComponent(name));
}

template <class T>
T* Add(platform::TComponent& form, const char16_t* name) {
  T* component;
  if constexpr (std::is_base_of_v<CControl, T>) {
    component = new T();
    form.InsertComponent(component);
  } else {
    component = new T(&form);
  }
  component->SetName(name);
  return component;
}

void AddMarker(TMarkerOptions& markers, int32_t day, const char16_t* style) {
  Ref<TMarker> marker = MakeRef<TMarker>();
  marker->set_Position(Day(day));
  marker->get_Css()->set_CssStyle(CString(style));
  markers.get_Items()->Add(CObject::FromInterface(marker));
}

// A form with a style sheet, a configuration, a row-height synchronizer, a view, a time scale,
// a Gantt chart and a graph, each chart set away from a new one's values and wired to the
// others.
void BuildForm(platform::TComponent& form) {
  form.SetName(u"Form1");
  auto* sheet = Add<TStylesheet>(form, u"Sheet1");
  auto* configuration = Add<TTimebarConfiguration>(form, u"Config1");
  configuration->set_Scales(MainWindowScales());
  auto* heights = Add<TRowHeightSynchronizer>(form, u"Heights1");
  auto* view = Add<TDataModelViewComponent>(form, u"View1");

  auto* timebar = Add<TTimebar>(form, u"Timebar1");
  timebar->set_Configuration(configuration);
  timebar->set_ScaleIndex(2);
  timebar->set_StyleSheet(sheet->get_CssParser());
  timebar->set_Align(TAlign::alTop);
  timebar->set_Date(Day(2));

  auto* chart = Add<TGanttControl>(form, u"Gantt1");
  AddMarker(*chart->get_Markers(), 3, u"pen-color: green;");
  AddMarker(*chart->get_Markers(), 20, u"pen-color: red;");
  chart->get_Markers()->set_CurrentTimeMarker(1);
  chart->get_BackgroundOptions()->set_ProjectStartDate(Day(2));
  chart->get_BackgroundOptions()->set_ProjectEndDate(Day(27));
  chart->get_BackgroundOptions()->get_OutsideProjectDatesCss()->set_CssClass(CString(u"outsideprojectdates"));
  chart->get_BackgroundOptions()->get_ProfileCss()->set_CssClass(CString(u"brown_color"));
  chart->get_PredecessorLineOptions()->set_Visible(false);
  chart->get_PredecessorLineOptions()->get_EndImage()->set_CssClass(CString(u"predecessor_endimage"));
  chart->set_SnapSize(CString(u"2 day(s)"));
  chart->get_Scrollbars()->set_AlwaysVisible(ScrollStyleFlag::ScrollStyle_Vertical);
  chart->set_RowHeights(heights->get_Synchronizer());
  chart->set_Timebar(timebar);
  chart->set_DataModelView(view->View());
  chart->set_StyleSheet(sheet->get_CssParser());
  chart->set_Align(TAlign::alClient);

  auto* graph = Add<TAvailabilityGraph>(form, u"Graph1");
  graph->set_Options(graph::TGraphOptions{graph::goGrid});
  graph->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_Horizontal);
  graph->get_Scrollbars()->set_AlwaysVisible(ScrollStyleFlag::ScrollStyle_Horizontal);
  graph->set_Timebar(timebar);
  graph->set_StyleSheet(sheet->get_CssParser());
}

std::string Store(platform::TComponent& form) {
  std::string stored;
  platform::TWriter(stored).WriteRootComponent(form);
  return stored;
}

// The message of what reading stored into a fresh form raises (empty for none), and whether
// the form was left without components.
struct ReadResult {
  std::string Error;
  int Components = 0;
};
ReadResult ReadFresh(const std::string& stored) {
  platform::TComponent fresh(nullptr);
  ReadResult result;
  try {
    platform::TReader(stored).ReadRootComponent(fresh);
  } catch (const std::exception& e) {
    result.Error = e.what();
  }
  result.Components = fresh.ComponentCount();
  return result;
}

// stored with the first (or the last) occurrence of from replaced by to.
std::string Replaced(std::string stored, const std::string& from, const std::string& to, bool last = false) {
  const size_t at = last ? stored.rfind(from) : stored.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) stored.replace(at, from.size(), to);
  return stored;
}

// A stored reference: the property's name and the component's name as an identifier.
std::string Reference(const std::string& property, const std::string& component) {
  return std::string(1, static_cast<char>(property.size())) + property + "\x07" +
         std::string(1, static_cast<char>(component.size())) + component;
}

TEST(ChartForms, AFormRoundTripsWithEveryPropertyAndReference) {
  platform::TComponent source(nullptr);
  BuildForm(source);
  const std::string stored = Store(source);

  // Each property the form keeps of the charts, by its stored name.
  for (const char* name :
       {"Markers.Items_", "Markers.CurrentTimeMarker", "BackgroundOptions.ProjectStartDate_",
        "BackgroundOptions.ProjectEndDate_", "BackgroundOptions.OutsideProjectDatesCss_", "BackgroundOptions.ProfileCss_",
        "PredecessorLineOptions.Visible", "PredecessorLineOptions.EndImage_", "SnapSize_", "Scrollbars.AlwaysVisible",
        "Scrollbars.Visible", "RowHeights", "DataModelView", "Configuration", "ScaleIndex", "StyleSheet", "Align",
        "Options", "Timebar"})
    EXPECT_NE(stored.find(name), std::string::npos) << name;

  platform::TComponent fresh(nullptr);
  platform::TReader(stored).ReadRootComponent(fresh);
  EXPECT_EQ(Store(fresh), stored);

  auto* sheet = Named<TStylesheet>(fresh, u"Sheet1");
  auto* configuration = Named<TTimebarConfiguration>(fresh, u"Config1");
  auto* heights = Named<TRowHeightSynchronizer>(fresh, u"Heights1");
  auto* view = Named<TDataModelViewComponent>(fresh, u"View1");
  auto* timebar = Named<TTimebar>(fresh, u"Timebar1");
  auto* chart = Named<TGanttControl>(fresh, u"Gantt1");
  auto* graph = Named<TAvailabilityGraph>(fresh, u"Graph1");
  ASSERT_TRUE(sheet && configuration && heights && view && timebar && chart && graph);
  const struct {
    const char* reference;
    const void* read;
    const void* expected;
  } references[] = {
      {"Timebar1.Configuration", timebar->get_Configuration(), configuration},
      {"Timebar1.StyleSheet", timebar->get_StyleSheet().get(), sheet->get_CssParser().get()},
      {"Gantt1.RowHeights", chart->get_RowHeights().get(), heights->get_Synchronizer().get()},
      {"Gantt1.Timebar", chart->get_Timebar(), timebar},
      {"Gantt1.DataModelView", chart->get_DataModelView().get(), view->View().get()},
      {"Gantt1.StyleSheet", chart->get_StyleSheet().get(), sheet->get_CssParser().get()},
      {"Graph1.Timebar", graph->get_Timebar(), timebar},
      {"Graph1.StyleSheet", graph->get_StyleSheet().get(), sheet->get_CssParser().get()},
  };
  for (const auto& r : references) EXPECT_EQ(r.read, r.expected) << r.reference;

  // A few values read back, beside the equal texts.
  EXPECT_EQ(timebar->get_ScaleIndex(), 2);
  EXPECT_TRUE(timebar->get_Align() == TAlign::alTop);
  EXPECT_EQ(chart->get_Markers()->get_Items()->Count(), 2);
  EXPECT_EQ(chart->get_Markers()->get_CurrentTimeMarker(), 1);
  EXPECT_EQ(chart->get_Markers()->get_Items()->get_Item_marker(1)->get_Position(), Day(20));
  EXPECT_EQ(chart->get_SnapSize(), CString(u"2 day(s)"));
  EXPECT_FALSE(chart->get_PredecessorLineOptions()->get_Visible());
  EXPECT_TRUE(chart->get_Scrollbars()->get_AlwaysVisible() == ScrollStyleFlag::ScrollStyle_Vertical);
  EXPECT_TRUE(graph->get_Options() == graph::TGraphOptions{graph::goGrid});
  EXPECT_TRUE(graph->get_Scrollbars()->get_Visible() == ScrollStyleFlag::ScrollStyle_Horizontal);
  EXPECT_FALSE(chart->IsLoading());
}

TEST(ChartForms, AReferenceToAComponentThatIsNotThereReadsAsNil) {
  platform::TComponent source(nullptr);
  BuildForm(source);
  const std::string stored =
      Replaced(Replaced(Store(source), Reference("RowHeights", "Heights1"), Reference("RowHeights", "Missing1")),
               Reference("Configuration", "Config1"), Reference("Configuration", "Elsewher"));
  platform::TComponent fresh(nullptr);
  platform::TReader(stored).ReadRootComponent(fresh);
  auto* chart = Named<TGanttControl>(fresh, u"Gantt1");
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->get_RowHeights(), nullptr);
  EXPECT_EQ(chart->get_Timebar(), Named<TTimebar>(fresh, u"Timebar1")) << "the other references still resolve";
  EXPECT_EQ(Named<TTimebar>(fresh, u"Timebar1")->get_Configuration(), nullptr);
}

TEST(ChartForms, BadFormsFailNamingThePropertyAndLeaveNoComponents) {
  platform::TComponent source(nullptr);
  BuildForm(source);
  const std::string stored = Store(source);
  // A second chart on the same time scale, for a cycle between two charts.
  platform::TComponent twoCharts(nullptr);
  BuildForm(twoCharts);
  Add<TGanttControl>(twoCharts, u"Gantt2")->set_Timebar(Named<TTimebar>(twoCharts, u"Timebar1"));
  std::string cycle = Store(twoCharts);
  // Gantt1's time scale comes first in the form, Gantt2's last.
  cycle = Replaced(cycle, Reference("Timebar", "Timebar1"), Reference("Timebar", "Gantt2"));
  cycle = Replaced(cycle, Reference("Timebar", "Timebar1"), Reference("Timebar", "Gantt1"), true);
  const size_t options = stored.find("\x07Options\x0B");
  // "2 day(s)" as eight UTF-16 units, and a count of days that the calendar cannot hold.
  const std::string snap("2\0 \0d\0a\0y\0(\0s\0)\0", 16);
  const std::string huge("9\0" "9\0" "9\0" "9\0" "9\0" "9\0" "9\0" "d\0", 16);

  const struct {
    const char* what;
    std::string form;
    std::string error;
  } cases[] = {
      {"a set with a member that is none", Replaced(stored, "goGrid", "goGrit"),
       "Error reading Graph1.Options: Invalid property value"},
      {"a truncated set value", stored.substr(0, options + 12), "Error reading Graph1.Options: Stream read error"},
      {"a chart's time scale named as the chart itself",
       Replaced(stored, Reference("Timebar", "Timebar1"), Reference("Timebar", "Gantt1")),
       "Error reading Gantt1.Timebar: Gantt1 is not a component this property can refer to"},
      {"two charts naming each other as their time scale", cycle,
       "Error reading Gantt1.Timebar: Gantt2 is not a component this property can refer to"},
      {"a snap unit longer than the calendar", Replaced(stored, snap, huge),
       "Error reading Gantt1.SnapSize_: ArgumentOutOfRange_DateArithmetic - SnapSize"},
      {"a scroll-bar style that is none", Replaced(stored, "ScrollStyle_Vertical", "ScrollStyle_Diagonal"),
       "Error reading Gantt1.Scrollbars.AlwaysVisible: Invalid property value"},
  };
  for (const auto& c : cases) {
    const ReadResult result = ReadFresh(c.form);
    EXPECT_EQ(result.Error, c.error) << c.what;
    EXPECT_EQ(result.Components, 0) << c.what << ": nothing half-read stays on the form";
  }
}

}  // namespace
}  // namespace zelqo
