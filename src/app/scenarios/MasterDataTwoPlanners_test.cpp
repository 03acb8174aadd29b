// Two planners on one master-data object: the program's planner has it open in its editor
// (resources, calendars, resource classes, units of measure) and types, while the other
// program saves the same object at the wire; the other's version comes in through the push
// before the planner presses OK. The planner's values go on top of the other's version and
// the values the planner left keep the other's; where both changed one value the planner is
// told. An object the other deleted meanwhile is named with the planner's discarded typing. A
// fresh client reads what the service stored.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "app/scenarios/testing/DemoDesktop.h"
#include "app/scenarios/testing/MasterDataHands.h"
#include "app/testing/OtherClient.h"
#include "app/widgets/TDBEdit.h"
#include "app/widgets/TDBCheckBox.h"
#include "app/windows/calendar/TfrmCalendarEditor.h"
#include "app/windows/desktop/TfrmDesktop.h"
#include "app/windows/resource/TfrmResourceEditor.h"
#include "app/windows/resourceclass/TfrmResourceClassEditor.h"
#include "app/windows/resourceclass/TfrmUnitOfMeasureEditor.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

using namespace testing;

// The demo's master data.
constexpr int64_t Millimetre = 20, StandardChristmas = 31, Welder = 40, Bob = 51;

Ref<IS95Application> App() { return dmMaster()->Application(); }

// The program's own object (its version shows when the other's came in); null once gone.
Ref<IInterface> ProgramsResource() { return App()->get_Resources()->Lookup(CObject(Bob)); }
Ref<IInterface> ProgramsCalendar() { return App()->get_Calendars()->Lookup(CObject(StandardChristmas)); }
Ref<IInterface> ProgramsClass() { return App()->get_ResourceClasses()->FindByID(CObject(Welder)); }
Ref<IInterface> ProgramsUnit() { return App()->get_UnitOfMeasures()->FindByID(CObject(Millimetre)); }

int64_t VersionOf(const Ref<IInterface>& object) {
  Ref<IVersionedObject> versioned = Query<IVersionedObject>(object);
  return versioned ? versioned->GetVersion() : 0;
}

std::string Text(const CString& text) { return text.IsNull() ? std::string() : text.ToUtf8(); }

// What the service holds of each object, as one line; "none" when it holds none.
std::string StoredResource(OtherClient& other) {
  Ref<contract::Resource> r = other.Resource(Bob);
  return r ? Text(r->get_Description()) + (r->get_AllowMultiTasking() ? "|multitasking" : "|one task") : "none";
}
std::string StoredCalendar(OtherClient& other) {
  Ref<contract::Calendar> c = other.Calendar(StandardChristmas);
  return c ? Text(c->get_Description()) + "|" + std::to_string(c->get_Rules()->get_Count()) + " rules" : "none";
}
std::string StoredClass(OtherClient& other) {
  Ref<contract::ResourceClass> c = other.ResourceClass(Welder);
  return c ? Text(c->get_Description()) + "|" + std::to_string(c->get_Properties()->get_Count()) + " properties"
           : "none";
}
std::string StoredUnit(OtherClient& other) {
  Ref<contract::UOM> u = other.UnitOfMeasure(Millimetre);
  return u ? Text(u->get_Description()) + "|" + Text(u->get_PickList()) : "none";
}

struct BothEdit {
  const char* name;
  QAction* TfrmDesktop::*category;
  // The planner's typing into the open editor, and the editor's OK button.
  std::function<void(QDialog&)> type;
  std::function<QPushButton*(QDialog&)> ok;
  // The other's save while the editor is open.
  std::function<bool(OtherClient&)> other;
  std::function<Ref<IInterface>()> programs;
  std::function<std::string(OtherClient&)> stored;
  std::string expected;
  std::vector<std::string> told;
};

class MasterDataTwoPlanners : public ::testing::TestWithParam<BothEdit>, protected DemoDesktop {};

TEST_P(MasterDataTwoPlanners, ThePlannersTypingGoesOnTopOfTheOthersVersionOrIsNamed) {
  const BothEdit& c = GetParam();
  std::string stored, kept;
  bool arrived = false, edited = false;
  Program.Dialogs = [&](QDialog& dialog) {
    dialog.show();
    planner::Settle();
    c.type(dialog);
    const Ref<IInterface> before = c.programs();
    const int64_t version = VersionOf(before);
    OtherClient other(Service->Url());
    EXPECT_TRUE(other.LoggedIn && c.other(other)) << "the other's save failed";
    arrived = planner::WaitUntil([&] {
      Ref<IInterface> now = c.programs();
      return !now || VersionOf(now) > version;
    });
    edited = true;
    planner::PressOK(c.ok(dialog));
    return dialog.result();
  };
  const int code = Program.Run(Service->Url(), [&] {
    TfrmDesktop* desktop = planner::Desktop();
    EXPECT_TRUE(desktop && planner::ClickCategory(desktop->*c.category));
    planner::WaitUntil([&] { return Program.Boxes.size() >= c.told.size(); });
    OtherClient fresh(Service->Url());
    stored = c.stored(fresh);
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  EXPECT_TRUE(edited) << "the editor did not open";
  EXPECT_TRUE(arrived) << "the other's save never came in while the editor was open";
  EXPECT_EQ(stored, c.expected);
  std::vector<std::string> told;
  for (const MessageBoxRequest& box : Program.Boxes) told.push_back(BoxText(box));
  EXPECT_EQ(told, c.told);
}

TfrmResourceEditor& ResourceEditor(QDialog& dialog) { return dynamic_cast<TfrmResourceEditor&>(dialog); }
TfrmCalendarEditor& CalendarEditor(QDialog& dialog) { return dynamic_cast<TfrmCalendarEditor&>(dialog); }
TfrmResourceClassEditor& ClassEditor(QDialog& dialog) { return dynamic_cast<TfrmResourceClassEditor&>(dialog); }
TfrmUnitOfMeasureEditor& UnitEditor(QDialog& dialog) { return dynamic_cast<TfrmUnitOfMeasureEditor&>(dialog); }

bool RenameResource(OtherClient& other, const char16_t* name) {
  return other.Save(other.Resource(Bob), contract::UpdateState_Modified,
                    [name](contract::Resource& r) { r.set_Description(CString(name)); });
}

// The planner's typing of each kind.
std::function<void(QDialog&)> TypeBobsDescription(const char* description) {
  return [description](QDialog& d) {
    ASSERT_TRUE(planner::ChooseObject(ResourceEditor(d).Resources, Bob));
    planner::TypeOver(ResourceEditor(d).edResourceDescription, QString::fromUtf8(description));
  };
}

void RenameChristmasCalendar(QDialog& d) {
  ASSERT_TRUE(planner::TypeIntoCell(CalendarEditor(d).Calendars, StandardChristmas, u"Description",
                                    QStringLiteral("Christmas B")));
  planner::Key(Qt::Key_Return);
}

const char* const KeptText =
    "Changed by another user Another user saved other values while you edited. Yours are kept and replace them:\n";
const char* const DeletedText =
    "Deleted by another user Another user deleted what you changed and have not saved. Your changes of it are "
    "discarded:\n";

const BothEdit BothEdits[] = {
    {"ResourceOtherValues", &TfrmDesktop::acResources,
     [](QDialog& d) {
       ASSERT_TRUE(planner::ChooseObject(ResourceEditor(d).Resources, Bob));
       QTest::mouseClick(ResourceEditor(d).DBCheckBox1, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
       planner::Settle();
     },
     [](QDialog& d) { return ResourceEditor(d).btnOK; }, [](OtherClient& o) { return RenameResource(o, u"Bob A2"); },
     ProgramsResource, StoredResource, "Bob A2|multitasking", {}},
    {"ResourceSameValue", &TfrmDesktop::acResources,
     TypeBobsDescription("Bob B"),
     [](QDialog& d) { return ResourceEditor(d).btnOK; }, [](OtherClient& o) { return RenameResource(o, u"Bob A2"); },
     ProgramsResource, StoredResource, "Bob B|one task", {std::string(KeptText) + "Resource 'Bob B': Description"}},
    {"ResourceDeleted", &TfrmDesktop::acResources,
     TypeBobsDescription("B typed"),
     [](QDialog& d) { return ResourceEditor(d).btnOK; },
     [](OtherClient& o) {
       return o.Save(o.Resource(Bob), contract::UpdateState_Deleted, [](contract::Resource&) {});
     },
     ProgramsResource, StoredResource, "none", {std::string(DeletedText) + "Resource 'Bob'"}},
    {"CalendarNameOverTheOthersRules", &TfrmDesktop::acCalendars,
     RenameChristmasCalendar,
     [](QDialog& d) { return CalendarEditor(d).Button1; },
     [](OtherClient& o) {
       // Boxing Day is a working day now.
       return o.Save(o.Calendar(StandardChristmas), contract::UpdateState_Modified,
                     [](contract::Calendar& c) { c.get_Rules()->Delete(2); });
     },
     ProgramsCalendar, StoredCalendar, "Christmas B|2 rules", {}},
    {"CalendarDeleted", &TfrmDesktop::acCalendars,
     RenameChristmasCalendar,
     [](QDialog& d) { return CalendarEditor(d).Button1; },
     [](OtherClient& o) {
       return o.Save(o.Calendar(StandardChristmas), contract::UpdateState_Deleted, [](contract::Calendar&) {});
     },
     ProgramsCalendar, StoredCalendar, "none", {std::string(DeletedText) + "Calendar 'Standard (Christmas)'"}},
    {"ClassSameValue", &TfrmDesktop::acClasses,
     [](QDialog& d) {
       ASSERT_TRUE(planner::ChooseObject(ClassEditor(d).ResourceClasses, Welder));
       planner::TypeOver(ClassEditor(d).edDescription, QStringLiteral("Welder B"));
     },
     [](QDialog& d) { return ClassEditor(d).btnOK; },
     [](OtherClient& o) {
       return o.Save(o.ResourceClass(Welder), contract::UpdateState_Modified,
                     [](contract::ResourceClass& c) { c.set_Description(CString(u"Welder A2")); });
     },
     ProgramsClass, StoredClass, "Welder B|2 properties",
     {std::string(KeptText) + "Resource class 'Welder B': Description"}},
    {"UnitOtherValues", &TfrmDesktop::acUnitOfMeasure,
     [](QDialog& d) {
       // The row's edit stays open (on a copy of the unit) while the other's version comes in.
       ASSERT_TRUE(planner::TypeIntoCell(UnitEditor(d).UnitOfMeasureItems, Millimetre, u"Description",
                                         QStringLiteral("millimetre")));
     },
     [](QDialog& d) { return UnitEditor(d).btnOK; },
     [](OtherClient& o) {
       return o.Save(o.UnitOfMeasure(Millimetre), contract::UpdateState_Modified,
                     [](contract::UOM& u) { u.set_PickList(CString(u"0.5\r\n1\r\n")); });
     },
     ProgramsUnit, StoredUnit, "millimetre|0.5\r\n1\r\n", {}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, MasterDataTwoPlanners, ::testing::ValuesIn(BothEdits),
                         [](const ::testing::TestParamInfo<BothEdit>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelqo
