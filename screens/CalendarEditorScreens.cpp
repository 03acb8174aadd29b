// The calendar editor on a copy of the demo calendars, with "Standard (Christmas)" (whose
// parent is "Standard") current and the month of Christmas 2010 in the grid: once with the
// rules of Christmas Day, once with all rules.
#include <memory>

#include <QRadioButton>

#include "DemoSession.h"
#include "ScreenCatalog.h"
#include "app/widgets/TCalendarGridControl.h"
#include "app/windows/calendar/TfrmCalendarEditor.h"
#include "framework/collections/ICloneable.h"

namespace zelqo::screens {

namespace {

// The demo calendar with a parent.
constexpr int64_t kStandardChristmas = 31;

std::unique_ptr<QWidget> CalendarEditor(bool allRules) {
  DemoSession session;
  auto editor = std::make_unique<TfrmCalendarEditor>();
  session.EndWith(editor.get());
  Ref<ICalendarList> copy =
      Query<ICalendarList>(Query<ICloneable>(dmMaster()->Application()->get_Calendars())->Clone().ToInterface());
  editor->set_CalendarList(copy);
  editor->set_Selected(copy->Lookup(CObject(kStandardChristmas)));
  editor->CalendarGrid->set_Date(CDateTime::Create(2010, 12, 25));
  (allRules ? editor->rbAllRules : editor->rbRulesPerDate)->click();
  return editor;
}

}  // namespace

static void AddCalendarEditorScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"calendar-editor-rules-per-date", [] { return CalendarEditor(false); }});
  screens.push_back({"calendar-editor-all-rules", [] { return CalendarEditor(true); }});
}

static const ScreenRegistration kCalendarEditorScreens(&AddCalendarEditorScreens);

}  // namespace zelqo::screens
