// The resource-load window's dialogs on the demo data: the setup panel, the graph detail on
// "Weld frame" (after "Cut steel", before "Paint frame") after a run over the first two weeks
// of 2040, and again after ">>" (its successors made the list), and the availability graph
// of the "Standard" calendar.
#include <QAction>
#include <QDateEdit>

#include <memory>

#include "DemoSession.h"
#include "ScreenCatalog.h"
#include "app/widgets/TDateEdit.h"
#include "app/windows/resourceload/TfrmResourceLoadGraphs.h"
#include "app/windows/resourceload/dialogs/TfrmAvailabilityGraph.h"
#include "app/windows/resourceload/dialogs/TfrmResourceGraphDetail.h"
#include "app/windows/resourceload/dialogs/TfrmResourceLoadGraphsSetup.h"
#include "forms/services/ModalRunner.h"
#include "grid/TTreeControl.h"
#include "graph/TAvailabilityGraphLine.h"
#include "projectmodel/AvailabilityProfile.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "timebar/TTimebar.h"

namespace zelqo::screens {

namespace {

CDateTime Jan2040(int32_t day, int32_t hour = 0) {
  return CDateTime::Create(2040, 1, day).AddTicks(hour * CTimeSpan::TicksPerHour);
}

std::unique_ptr<QWidget> Setup() {
  auto setup = std::make_unique<TfrmResourceLoadGraphsSetup>();
  setup->setAttribute(Qt::WA_DeleteOnClose, false);
  setup->dtpRangeStart->setDate(QDate(2040, 1, 2));
  setup->dtpRangeStop->setDate(QDate(2040, 1, 30));
  setup->Popup(QPoint(0, 0));
  return setup;
}

// The index of the task named name in tasks; -1 when it is not there.
int32_t IndexOf(const Ref<IList>& tasks, const char16_t* name) {
  for (int32_t i = 0; tasks && i < tasks->Count(); ++i) {
    Ref<ITask> task = TfrmResourceGraphDetail::TaskOf(tasks->get_Item(i));
    if (task && task->get_Description() == CString(name)) return i;
  }
  return -1;
}

// goRight: ">>" pressed once the dialog shows "Weld frame".
std::unique_ptr<QWidget> GraphDetail(bool goRight) {
  DemoSession session;
  auto* window = new TfrmResourceLoadGraphs(nullptr);
  window->SetHorizon(TimeInterval::Create(Jan2040(1), Jan2040(15)));
  window->Refresh(true, true);
  // The tasks of the profile that holds "Weld frame".
  Ref<IList> tasks;
  for (int32_t i = 0; window->Statistics() && i < window->Statistics()->Count() && !tasks; ++i) {
    Ref<IList> candidate = Query<IList>(window->Statistics()->get_Item(i)->get_Tasks());
    if (IndexOf(candidate, u"Weld frame") >= 0) tasks = candidate;
  }
  auto detail = std::make_unique<TfrmResourceGraphDetail>();
  ModalRunner previous = SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  detail->Execute(window->ProfilerScheduler(), tasks);
  SetModalRunner(previous);
  if (const int32_t weld = IndexOf(tasks, u"Weld frame"); weld >= 0) detail->TasksView->set_Current(weld);
  if (goRight && detail->acRight->isEnabled()) detail->acRight->trigger();
  session.EndWith(detail.get(), [window] { delete window; });
  return detail;
}

std::unique_ptr<QWidget> AvailabilityGraph() {
  DemoSession session;
  Ref<ICalendarList> calendars = dmMaster()->Application()->get_Calendars();
  Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
  for (int32_t i = 0; i < calendars->Count(); ++i)
    if (calendars->get_Item_calendar(i)->get_Description() == CString(u"Standard"))
      profile->set_Calendar(calendars->get_Item_calendar(i));
  auto form = std::make_unique<TfrmAvailabilityGraph>();
  form->Line()->set_Data(Ref<IGraphLine>(profile));
  form->dtpDateTime->setDate(QDate(2040, 1, 6));
  form->Timebar1->set_Date(Jan2040(6, 6));
  session.EndWith(form.get());
  return form;
}

}  // namespace

static void AddResourceLoadDialogScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"resource-load-setup", [] { return Setup(); }});
  screens.push_back({"resource-graph-detail", [] { return GraphDetail(false); }});
  screens.push_back({"resource-graph-detail-successors", [] { return GraphDetail(true); }});
  screens.push_back({"availability-graph", [] { return AvailabilityGraph(); }});
}

static const ScreenRegistration kResourceLoadDialogScreens(&AddResourceLoadDialogScreens);

}  // namespace zelqo::screens
