// The resource editor on the demo space in the local service: its round trips through the
// master data module (what reaches the master list and what is sent), the property values,
// the classes, the users and the invitation, and the close query.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include <functional>
#include <regex>

#include "app/testing/FakeShell.h"
#include "app/testing/OtherClient.h"
#include "app/widgets/TDBEdit.h"
#include "app/windows/desktop/DesktopOpeners.h"
#include "app/windows/resource/ResourceMasterDataEditor.h"
#include "app/windows/resource/ResourcePropertyValueItem.h"
#include "app/windows/resource/TfrmResourceEditor.h"
#include "app/windows/resource/testing/ResourceFixture.h"
#include "app/windows/resourceclass/TfrmUnitOfMeasureEditor.h"
#include "app/windows/task/testing/GridTyping.h"
#include "forms/testing/ReportedErrors.h"
#include "forms/testing/SamePixels.h"
#include "framework/collections/ICloneable.h"
#include "grid/TTreeControl.h"
#include "projectmodel/DBRInterfaces.h"
#include "projectmodel/Factory.h"
#include "remote/DataAccess.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

namespace demo = testing::demo;
using Item = TfrmResourceEditor::TPropertyValueEditorItem;
using Lines = std::vector<std::string>;

// The values are tab indexes: ShowPage and the round trips pass them straight to
// ResourcePages->setCurrentIndex, so their order has to match the order of the editor's tabs.
enum Page { PropertiesPage, UserPage, ClassesPage, PropertyValuesPage };

// A null argument has to come back as null: Stored passes the result of a lookup through here, and
// the deletion checks compare it with nullptr.
Ref<IExtendedResource> Extended(const Ref<IInterface>& resource) { return Query<IExtendedResource>(resource); }

class ResourceEditorTest : public testing::ResourceFixture {
 public:
  // The application's own master list. The open editor works on a copy, so this list shows an edit
  // only after a merge.
  Ref<IResourceList> Resources() { return App()->get_Resources(); }
  Ref<IExtendedResource> Stored(int64_t id) { return Extended(Resources()->Lookup(CObject(id))); }
  // The sent records, with the local IDs of new objects shown as "new".
  std::vector<Lines> SentWithNewIDs() {
    // The pattern matches a negative number at the end of a line, so "Resource Inserted -7"
    // becomes "Resource Inserted new", while "Resource Modified 50" stays as it is. Local IDs
    // depend on how many were taken before, so the expected lists cannot name them.
    std::vector<Lines> sent = Sent();
    for (Lines& request : sent)
      for (std::string& line : request) line = std::regex_replace(line, std::regex(" -[0-9]+$"), " new");
    return sent;
  }

 protected:
  // The editor on a copy of the demo resources, as the master data module makes it.
  void OpenEditor() {
    // Calling this again replaces the previous editor and its copy, which is how tests with
    // several cases start each one from the current master data. The clone keeps the master list
    // apart, so it can serve as the reference for what a Cancel must leave.
    Editor = std::make_unique<TfrmResourceEditor>();
    Editor->set_ResourceClassList(App()->get_ResourceClasses());
    Copy = Query<IResourceList>(Query<ICloneable>(Resources())->Clone().ToInterface());
    Editor->set_ResourceList(Copy);
    Editor->show();
  }
  // The row's description cell becomes current (the ID column cannot be).
  void Choose(int32_t row) {
    // The events are processed so that whatever the selection change has queued is done before the
    // caller reads the pages.
    Editor->Resources->SelectCell(row, 1, false);
    QApplication::processEvents();
  }
  void ShowPage(Page page) { Editor->ResourcePages->setCurrentIndex(page); }
  void TypeDescription(const char* text) {
    // Selecting everything first makes the typed characters replace the old description instead of
    // being added to it.
    Editor->edResourceDescription->setFocus();
    Editor->edResourceDescription->selectAll();
    QTest::keyClicks(Editor->edResourceDescription, text);
  }

  std::unique_ptr<TfrmResourceEditor> Editor;
  // The list the open editor changes. Tests look up a resource here to see an edit before it is
  // merged.
  Ref<IResourceList> Copy;
};

// --- round trips through the master data module ---

struct RoundTrip {
  // Shown in the trace of a failure, to tell which entry of the table it belongs to.
  const char* name;
  // What the user does in the open editor; true leaves with OK, false with Cancel.
  std::function<bool(TfrmResourceEditor&)> run;
  // Called by the table test after Run has returned, when the dialog is closed and the merge and
  // sending are over. Run itself does not call it, so a trip given directly to Run may leave it
  // null.
  std::function<void(ResourceEditorTest&)> check;
  // One inner list for each request and one line for each record in it. An empty outer list means
  // that no request was sent at all, which is stricter than a request without records.
  std::vector<Lines> sent;
};

// Goes the whole way through Master->EditResources rather than opening the editor directly, so the
// copy, the merge and the sending are those of the master data module. The fixture's Runner stands
// in for the modal loop: it receives the dialog and returns its result.
class ResourceEditorRoundTrip : public ResourceEditorTest {
 protected:
  void Run(const RoundTrip& trip) {
    testing::FakeShellScope shell;
    // The shell's editor has to be in place before EditResources is called below. The scope object
    // keeps the fake shell in use until Run returns.
    shell.Shell->Editor = CreateResourceMasterDataEditor(nullptr);
    bool stayedOpen = false;
    // Whether the dialog closed is noted here, while it certainly still exists, and checked after
    // EditResources has returned. A trip that ends with an OK the editor refuses leaves stayedOpen
    // true and fails there.
    Runner = [&](QDialog& dialog) {
      auto& editor = dynamic_cast<TfrmResourceEditor&>(dialog);
      editor.show();
      QApplication::processEvents();
      const bool ok = trip.run(editor);
      (ok ? editor.btnOK : editor.btnCancel)->click();
      stayedOpen = editor.isVisible();
      // This is what the module gets as the outcome of the dialog, so it decides between merging
      // the copy and dropping it.
      return editor.result();
    };
    Master->EditResources(nullptr);
    EXPECT_FALSE(stayedOpen);
  }
};

// The counterpart of Choose for an editor the master data module has opened, where the fixture's
// Editor is not the one on screen.
void Select(TfrmResourceEditor& editor, int32_t row) {
  editor.Resources->SelectCell(row, 1, false);
  QApplication::processEvents();
}

// An empty text types no key, so the old description stays, selected. A caller that wants the box
// empty has to press Delete afterwards.
void Type(TfrmResourceEditor& editor, const char* text) {
  editor.edResourceDescription->setFocus();
  editor.edResourceDescription->selectAll();
  QTest::keyClicks(editor.edResourceDescription, text);
}

// Each trip states the user's steps, the expected master list and the exact requests. The demo
// space starts with three resources, so the counts 2, 3 and 4 stand for one removed, none changed
// in number and one added.
TEST_F(ResourceEditorRoundTrip, WhatReachesTheMasterListAndTheService) {
  const RoundTrip trips[] = {
      {"OK without a change", [](TfrmResourceEditor&) { return true; },
       [](ResourceEditorTest& t) { EXPECT_EQ(t.Resources()->Count(), 3); }, {}},
      {"changes, then Cancel",
       [](TfrmResourceEditor& editor) {
         // Both kinds of change are made to the same row: Ann is renamed and then deleted in the
         // copy. After Cancel she must be back in number and in name.
         Select(editor, 0);
         Type(editor, "Anna");
         editor.acDelete->trigger();
         return false;
       },
       [](ResourceEditorTest& t) {
         EXPECT_EQ(t.Resources()->Count(), 3);
         EXPECT_EQ(t.Stored(demo::Ann)->get_Description().ToUtf8(), "Ann");
       },
       {}},
      {"a new resource edited in the same run: created once with its final values",
       [](TfrmResourceEditor& editor) {
         // Every page of the editor is visited while the resource is still new. All the changes
         // must be folded into the one insertion, with no Modified record following it.
         editor.acAddNew->trigger();
         Type(editor, "Lathe 1");
         // Emitting activated runs the editor's handler as a user's choice from the drop-down
         // does. Index 1 is the calendar StandardChristmas, which the check looks for.
         editor.cbCalendars->activated(1);
         editor.ResourcePages->setCurrentIndex(UserPage);
         editor.cbSelectUser->activated(0);
         editor.ResourcePages->setCurrentIndex(ClassesPage);
         // The first class in the available list is Welder. It must be assigned before the
         // property page is shown, because the property rows come from the resource's classes.
         editor.ResourceClasses->set_Current(0);
         editor.acAddClass->trigger();
         editor.ResourcePages->setCurrentIndex(PropertyValuesPage);
         dynamic_cast<Item*>(editor.PropertyValueItems()->get_Item(0).ToInterface().get())
             ->set_Value(CObject(CString(u"EN 287")));
         // The description is changed once more after the other pages, so the check can tell the
         // final value, "Lathe 2", from the one first typed.
         Type(editor, "Lathe 2");
         return true;
       },
       [](ResourceEditorTest& t) {
         ASSERT_EQ(t.Resources()->Count(), 4);
         // New resources go to the end, so index 3 is the one after the three of the demo.
         Ref<IExtendedResource> added = Extended(t.Resources()->get_Item_resource(3));
         // The service's answer gave it the ID the service chose.
         EXPECT_GT(added->get_ID().ToInt64(), demo::Saw);
         EXPECT_EQ(added->get_Description().ToUtf8(), "Lathe 2");
         EXPECT_EQ(added->get_Calendar()->get_ID(), CObject(demo::StandardChristmas));
         Ref<IUser> first = Query<IUser>(RemoteData()->GetUsers()->get_Item(0).ToInterface());
         EXPECT_EQ(added->get_UserID(), first->get_ID().ToInt64());
         ASSERT_EQ(added->get_ResourceClasses()->Count(), 1);
         EXPECT_EQ(added->get_ResourceClasses()->get_Item_class(0)->get_ID(), CObject(demo::Welder));
         ASSERT_EQ(added->get_Properties()->Count(), 1);
         EXPECT_EQ(added->get_Properties()->get_Item_value(0)->get_Value().ToString().ToUtf8(), "EN 287");
       },
       {{"Resource Inserted new"}}},
      {"an existing resource's description edited: Modified",
       [](TfrmResourceEditor& editor) {
         Select(editor, 0);
         Type(editor, "Anna");
         return true;
       },
       [](ResourceEditorTest& t) { EXPECT_EQ(t.Stored(demo::Ann)->get_Description().ToUtf8(), "Anna"); },
       {{"Resource Modified 50"}}},
      {"an existing resource deleted: Deleted",
       [](TfrmResourceEditor& editor) {
         Select(editor, 1);
         editor.acDelete->trigger();
         return true;
       },
       [](ResourceEditorTest& t) {
         EXPECT_EQ(t.Resources()->Count(), 2);
         EXPECT_EQ(t.Stored(demo::Bob), nullptr);
       },
       {{"Resource Deleted 51"}}},
      {"a new resource deleted in the same run: nothing added, nothing sent",
       [](TfrmResourceEditor& editor) {
         // The addition and the deletion must cancel out inside the editor: neither an Inserted
         // nor a Deleted record may be left over for a resource the service has not seen.
         editor.acAddNew->trigger();
         Type(editor, "Lathe 1");
         editor.Resources->EndEdit();
         editor.acDelete->trigger();
         return true;
       },
       [](ResourceEditorTest& t) { EXPECT_EQ(t.Resources()->Count(), 3); }, {}},
      {"an existing resource edited, then deleted: removed, one Deleted",
       [](TfrmResourceEditor& editor) {
         // The description and the calendar are changed, and the row is left and entered again
         // before the deletion. The earlier edits must then give no Modified record, only the one
         // Deleted.
         Select(editor, 0);
         Type(editor, "Anna");
         editor.cbCalendars->activated(1);
         Select(editor, 1);
         Select(editor, 0);
         editor.acDelete->trigger();
         return true;
       },
       [](ResourceEditorTest& t) {
         EXPECT_EQ(t.Resources()->Count(), 2);
         EXPECT_EQ(t.Stored(demo::Ann), nullptr);
       },
       {{"Resource Deleted 50"}}},
  };
  for (const RoundTrip& trip : trips) {
    SCOPED_TRACE(trip.name);
    // The framework sets the fixture up once for the whole table, so it is rebuilt by hand here.
    // Without this a trip would see the resources and the sent requests of the one before it.
    TearDown();
    SetUp();
    Run(trip);
    trip.check(*this);
    EXPECT_EQ(SentWithNewIDs(), trip.sent);
  }
}

// --- property values and classes ---

class PropertyValuesTest : public ResourceEditorTest {
 protected:
  // Builds a resource with two classes and three properties, of which Length has no value. It
  // joins the master list before OpenEditor clones that list, so the editor's copy contains it, as
  // row 3 behind the three demo resources.
  void SetUp() override {
    ResourceEditorTest::SetUp();
    Factory* factory = Factory::Instance();
    Lathes = NewClass(-100, u"Lathes", {{-101, u"Diameter"}, {-102, u"Length"}});
    Paint = NewClass(-110, u"Paint", {{-111, u"Colour"}});
    Resource = Query<IS95Resource>(factory->CreateResource(CObject(int64_t{-120})));
    Resource->set_Description(CString(u"Lathe 1"));
    // The order of these two calls is the order in which the property rows appear: Lathes first,
    // then Paint.
    Resource->get_ResourceClasses()->Add(CObject(Lathes));
    Resource->get_ResourceClasses()->Add(CObject(Paint));
    AddValue(Lathes, 0, u"5");
    AddValue(Paint, 0, u"Red");
    Resources()->Add(CObject(Resource));
    OpenEditor();
  }
  // Makes a class with its properties and registers it in the application's class list, which the
  // editor is given. The order of the properties counts, as AddValue and ValueOf address them by
  // index: in Lathes 0 is Diameter and 1 is Length.
  Ref<IS95ResourceClass> NewClass(int64_t id, const char16_t* name,
                                  std::initializer_list<std::pair<int64_t, const char16_t*>> properties) {
    Ref<IS95ResourceClass> resourceClass = Factory::Instance()->CreateS95ResourceClass(CObject(id));
    resourceClass->set_Description(CString(name));
    for (auto [propertyID, propertyName] : properties) {
      Ref<IS95PropertyClass> propertyClass = Factory::Instance()->CreateS95PropertyClass(resourceClass, CObject(propertyID));
      propertyClass->set_Description(CString(propertyName));
      resourceClass->get_PropertyClasses()->Add(CObject(propertyClass));
    }
    App()->get_ResourceClasses()->Add(CObject(resourceClass));
    return resourceClass;
  }
  // Gives the master's resource, not the editor's copy, a value for the property at that index of
  // the class. Resource must already be created, so this belongs in SetUp after the classes.
  void AddValue(const Ref<IS95ResourceClass>& resourceClass, int32_t index, const char16_t* text) {
    Ref<IS95PropertyValue> value =
        Factory::Instance()->CreateS95PropertyValue(CObject(), resourceClass->get_PropertyClasses()->get_Item_class(index));
    value->set_Value(CObject(CString(text)));
    Resource->get_Properties()->Add(CObject(value));
  }
  // The editor's copy of the resource.
  Ref<IS95Resource> Edited() { return Query<IS95Resource>(Copy->Lookup(CObject(int64_t{-120}))); }
  // The pointer does not own the row. The editor makes its rows again after an edit, so ask for
  // the row anew rather than keeping the pointer across one.
  Item* Row(int32_t i) { return dynamic_cast<Item*>(Editor->PropertyValueItems()->get_Item(i).ToInterface().get()); }
  // Returns null when the resource has no value object for the property, which is how the tests
  // tell a removed value from an empty one. The property comes from the shared class list and the
  // resource from the clone, so the search has to match across the two.
  Ref<IS95PropertyValue> ValueOf(const Ref<IS95ResourceClass>& resourceClass, int32_t index) {
    return Edited()->get_Properties()->FindByPropertyClass(resourceClass->get_PropertyClasses()->get_Item_class(index));
  }

  Ref<IS95ResourceClass> Lathes, Paint;
  // The original in the master list. Edits made in the editor show in Edited() instead.
  Ref<IS95Resource> Resource;
};

// Each property of each assigned class has a row, whether or not the resource has a value for it:
// two for Lathes and one for Paint make three.
TEST_F(PropertyValuesTest, RowsFollowTheClassesInOrderWithTheResourcesValues) {
  Choose(3);
  ShowPage(PropertyValuesPage);
  ASSERT_EQ(Editor->PropertyValueItems()->Count(), 3);
  const struct {
    const char* resourceClass;
    const char* propertyClass;
    const char* value;
  } rows[] = {{"Lathes", "Diameter", "5"}, {"Lathes", "Length", ""}, {"Paint", "Colour", "Red"}};
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Row(i)->get_ResourceClass().ToUtf8(), rows[i].resourceClass);
    EXPECT_EQ(Row(i)->get_PropertyClass()->get_Description().ToUtf8(), rows[i].propertyClass);
    // A property without a value object yields null, not an empty string, so null is checked
    // before the text is taken. For Length both sides are then "".
    EXPECT_EQ(Row(i)->get_Value().IsNull() ? "" : Row(i)->get_Value().ToString().ToUtf8(), rows[i].value);
  }
}

TEST_F(PropertyValuesTest, ClearingAValueRemovesItsObjectAndTypingAgainMakesANewOne) {
  Choose(3);
  ShowPage(PropertyValuesPage);
  // Holding this reference keeps the old object alive after its removal. Otherwise a new object
  // could be given the same address and the comparison of pointers below would prove nothing.
  Ref<IS95PropertyValue> before = ValueOf(Lathes, 0);
  ASSERT_TRUE(before);
  Row(0)->set_Value(CObject());
  EXPECT_EQ(ValueOf(Lathes, 0), nullptr);
  // The resource had two values, 5 and Red; only Red is left. Clearing removes the object from the
  // list rather than leaving one with a null value.
  EXPECT_EQ(Edited()->get_Properties()->Count(), 1);
  Row(0)->set_Value(CObject(CString(u"5")));
  Ref<IS95PropertyValue> after = ValueOf(Lathes, 0);
  ASSERT_TRUE(after);
  EXPECT_NE(after.get(), before.get());
  EXPECT_EQ(after->get_Value().ToString().ToUtf8(), "5");
  // Each change reached the copy as a change inside the resource.
  EXPECT_EQ(Editor->get_Updates()->Count(), 2);
}

// The "Value" column of the property-value grid.
constexpr int32_t ValueColumn = 3;

// The same rule as for setting values on the row, this time through the grid's cell editor: an
// empty text committed with Return has to count as no value.
TEST_F(PropertyValuesTest, TypingAnEmptyValueRemovesItsObjectAndTypingAValueAddsOne) {
  Choose(3);
  ShowPage(PropertyValuesPage);
  QApplication::processEvents();
  QLineEdit* edit = testing::OpenCellEditor(Editor->ResourcePropertyValues, 0, ValueColumn);
  ASSERT_NE(edit, nullptr);
  // The cell opens with the old value, 5, so all of it is selected and Delete leaves the text
  // empty.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(ValueOf(Lathes, 0), nullptr);
  EXPECT_EQ(Edited()->get_Properties()->Count(), 1);

  // Row 1 is Length, which had no value object, so this commit has to create one.
  ASSERT_TRUE(testing::TypeIntoCell(Editor->ResourcePropertyValues, 1, ValueColumn, QStringLiteral("12")));
  Ref<IS95PropertyValue> typed = ValueOf(Lathes, 1);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->get_Value().ToString().ToUtf8(), "12");
}

TEST_F(PropertyValuesTest, APickListIsOfferedSplitAtCarriageReturnsAndTrimmed) {
  // Cutting at each carriage return gives "a", "\nb ", "\n" and "\nc". Trimming then removes the
  // line feeds and the blank, which leaves "a", "b", "" and "c". The empty entry is kept as a
  // choice.
  Lathes->get_PropertyClasses()->get_Item_class(1)->set_ValuePickList(CString(u"a\r\nb \r\n\r\nc"));
  Choose(3);
  ShowPage(PropertyValuesPage);
  // The handler is called directly with arguments for the Length row, so the list it offers can be
  // read without opening a cell editor.
  StartEditEventArgs args(nullptr, Editor->PropertyValueItems()->get_Item(1), nullptr);
  Editor->ResourcePropertyValuesEditStart(Editor->ResourcePropertyValues, &args);
  ASSERT_TRUE(args.PickList);
  std::vector<std::string> offered;
  for (int32_t i = 0; i < args.PickList->Count(); ++i) offered.push_back(args.PickList->get_Item(i).ToString().ToUtf8());
  EXPECT_EQ(offered, (std::vector<std::string>{"a", "b", "", "c"}));
  // Without a pick list the grid's own editor is used.
  StartEditEventArgs plain(nullptr, Editor->PropertyValueItems()->get_Item(0), nullptr);
  // Diameter has no pick list, so the handler must leave the argument's list null.
  Editor->ResourcePropertyValuesEditStart(Editor->ResourcePropertyValues, &plain);
  EXPECT_FALSE(plain.PickList);
}

// The demo's welders: their certificate's drop-down offers each value of the pick list as a
// choice of its own, stepped through with Down as a planner does.
TEST_F(ResourceEditorTest, TheDemosCertificateOffersEachValueOfItsPickListAsAChoice) {
  OpenEditor();
  Choose(0);  // Ann: Welder, Certificate "EN 287"
  ShowPage(PropertyValuesPage);
  QApplication::processEvents();
  auto* certificate = dynamic_cast<Item*>(Editor->PropertyValueItems()->get_Item(0).ToInterface().get());
  ASSERT_EQ(certificate->get_PropertyClass()->get_Description().ToUtf8(), "Certificate");
  QLineEdit* edit = testing::OpenCellEditor(Editor->ResourcePropertyValues, 0, ValueColumn);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text().toStdString(), "EN 287");
  // One step down from the current choice reaches the next entry. If the pick list came as a
  // single unsplit choice, the text after this key would not be "EN 9606".
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_EQ(edit->text().toStdString(), "EN 9606");
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  // The rows are made again after the edit.
  certificate = dynamic_cast<Item*>(Editor->PropertyValueItems()->get_Item(0).ToInterface().get());
  EXPECT_EQ(certificate->get_Value().ToString().ToUtf8(), "EN 9606");
}

// A value the property cannot hold is refused with a message and the resource keeps its own.
TEST_F(ResourceEditorTest, AValueThePropertyCannotHoldIsRefused) {
  OpenEditor();
  Choose(0);  // Ann: Certificate "EN 287", Max thickness 12 (mm, numbers)
  ShowPage(PropertyValuesPage);
  QApplication::processEvents();
  const struct {
    int32_t Row;
    const char* Text;
    const char* Refusal;
  } cases[] = {
      {0, "EN 1418", "Cannot convert string 'EN 1418' to a choice of Certificate (EN 287, EN 9606)"},
      {1, "abc", "Cannot convert string 'abc' to a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    // The messages pile up over the cases, so each case is measured against the count before it.
    const size_t boxes = Boxes.size();
    // True here means that the text could be typed into the cell, not that it was accepted; both
    // texts are refused.
    ASSERT_TRUE(testing::TypeIntoCell(Editor->ResourcePropertyValues, c.Row, ValueColumn, QString::fromUtf8(c.Text)));
    ASSERT_EQ(Boxes.size(), boxes + 1);
    EXPECT_EQ(Boxes.back(), c.Refusal);
    // A refusal leaves the cell's editor open and focused. Escape drops the bad text, so that the
    // next case can open its own cell.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }
  // Fetches the row at each call, since the rows are made again after an edit.
  auto value = [&](int32_t row) {
    return dynamic_cast<Item*>(Editor->PropertyValueItems()->get_Item(row).ToInterface().get())->get_Value().ToString().ToUtf8();
  };
  EXPECT_EQ(value(0), "EN 287");
  EXPECT_EQ(value(1), "12");
  // A valid number in the cell that has just refused one shows that the refusal left it usable. A
  // fraction is accepted here because the unit's type is a number of any kind.
  ASSERT_TRUE(testing::TypeIntoCell(Editor->ResourcePropertyValues, 1, ValueColumn, QStringLiteral("12.5")));
  EXPECT_EQ(value(1), "12.5");
}

// Ann's name and her welder's values typed into the grids: each is taken, or refused with a
// message naming it while the cell keeps its value; nothing reaches the crash report.
TEST_F(ResourceEditorTest, EveryValueTypedIntoTheGridsIsTakenOrRefusedWithAMessage) {
  // Lives to the end of the test, so a crash report during any of the cases fails it.
  const testing::ReportedErrors crashReports(testing::ReportedErrors::FailTheTest);
  const QString longText(5000, QLatin1Char('x'));
  // The message quotes only the first 60 of the 5,000 characters and then an ellipsis. The string
  // is kept in a variable because the table below holds a bare pointer into it.
  const std::string longRefusal = "Cannot convert string '" + std::string(60, 'x') + "…' to a number";
  OpenEditor();
  Choose(0);
  // The cases build on one another in the same open editor. "xyz" is refused while the cell holds
  // "EN 9606" from the case before, and "abc" while it holds "99999999999999", so the order
  // decides which text a refusal must keep. An empty Shown means that the cell shows exactly what
  // was typed.
  const struct {
    TTreeControl* Grid;
    int32_t Row, Column;
    QString Text;
    const char* Shown;  // null: refused with Refusal, the cell keeps its text
    const char* Refusal;
  } cases[] = {
      {Editor->Resources, 0, 1, QStringLiteral("-2"), "-2", nullptr},
      {Editor->Resources, 0, 1, longText, "", nullptr},
      {Editor->Resources, 0, 1, QStringLiteral("Grüße 計画 שלום 😀"), "Grüße 計画 שלום 😀", nullptr},
      // Certificate: one of its pick list.
      {Editor->ResourcePropertyValues, 0, ValueColumn, QStringLiteral("EN 9606"), "EN 9606", nullptr},
      {Editor->ResourcePropertyValues, 0, ValueColumn, QStringLiteral("xyz"), nullptr,
       "Cannot convert string 'xyz' to a choice of Certificate (EN 287, EN 9606)"},
      {Editor->ResourcePropertyValues, 0, ValueColumn, QStringLiteral("計画"), nullptr,
       "Cannot convert string '計画' to a choice of Certificate (EN 287, EN 9606)"},
      {Editor->ResourcePropertyValues, 0, ValueColumn, QString(), "", nullptr},
      // Max thickness: millimetres, a number.
      {Editor->ResourcePropertyValues, 1, ValueColumn, QStringLiteral("12.5"), "12.5", nullptr},
      {Editor->ResourcePropertyValues, 1, ValueColumn, QStringLiteral("-2"), "-2", nullptr},
      {Editor->ResourcePropertyValues, 1, ValueColumn, QStringLiteral("99999999999999"), "99999999999999", nullptr},
      {Editor->ResourcePropertyValues, 1, ValueColumn, QStringLiteral("abc"), nullptr,
       "Cannot convert string 'abc' to a number"},
      {Editor->ResourcePropertyValues, 1, ValueColumn, longText, nullptr, longRefusal.c_str()},
      {Editor->ResourcePropertyValues, 1, ValueColumn, QStringLiteral("😀"), nullptr,
       "Cannot convert string '😀' to a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Grid->objectName().toStdString() + " " + std::to_string(c.Row) + " <- '" +
                 c.Text.left(20).toStdString() + "'");
    // The grid has to be on the page in front before its cell can be typed into.
    ShowPage(c.Grid == Editor->Resources ? PropertiesPage : PropertyValuesPage);
    QApplication::processEvents();
    const std::string before = testing::ShownText(c.Grid, c.Row, c.Column);
    const size_t boxes = Boxes.size();
    ASSERT_TRUE(testing::TypeOverCell(c.Grid, c.Row, c.Column, c.Text));
    if (c.Shown) {
      EXPECT_EQ(Boxes.size(), boxes);
      // An accepted text also closes the cell's editor; one left open would mean that the commit
      // did not go through.
      EXPECT_FALSE(c.Grid->IsEditing());
      EXPECT_EQ(testing::ShownText(c.Grid, c.Row, c.Column), *c.Shown ? std::string(c.Shown) : c.Text.toStdString());
    } else {
      // Stops here if no message came, because reading the last entry of an empty list is
      // undefined.
      ASSERT_EQ(Boxes.size(), boxes + 1);
      EXPECT_EQ(Boxes.back(), c.Refusal);
      ASSERT_TRUE(c.Grid->IsEditing());
      // Escape must restore the text noted before typing, which shows that the refused value was
      // not written to the resource.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      EXPECT_EQ(testing::ShownText(c.Grid, c.Row, c.Column), before);
    }
  }
}

// A way to leave a cell's open editor.
enum class Leave { Return, Tab, ClickOK, ClickAnotherRow };

const char* NameOf(Leave way) {
  switch (way) {
    case Leave::Return: return "Return";
    case Leave::Tab: return "Tab";
    case Leave::ClickOK: return "a click on OK";
    case Leave::ClickAnotherRow: return "a click on another row";
  }
  // Reached only for a value outside the enumeration; each of the four ways returns inside the
  // switch.
  return "";
}

// After a unit's data type became Int32 in the unit editor, a resource's value of a property in
// that unit is read as a whole number, however the cell is left: 3.5 and a number past 32 bits
// are refused with a message, the dialog stays open, and Cancel leaves the resource's value as it
// was. The unit editor's commit put a copy of the unit in the list, and the property went on
// naming the old one (a number of any kind) until the program started again.
TEST_F(ResourceEditorTest, AValueIsReadInItsUnitsTypeAsTheUnitEditorLeftIt) {
  InstallUnitOfMeasureEditor();
  // Stands in for the user in the unit editor: changes the type of the first unit and leaves with
  // OK. The result goes back to the opener as the outcome of the dialog.
  Runner = [](QDialog& dialog) {
    auto& units = dynamic_cast<TfrmUnitOfMeasureEditor&>(dialog);
    units.show();
    // Row 0 is "mm", a number (Double) in the demo.
    EXPECT_TRUE(testing::TypeIntoCell(units.UnitOfMeasureItems, 0, 2, QStringLiteral("Int32")));
    QTest::mouseClick(units.btnOK, Qt::LeftButton);
    return units.result();
  };
  UnitOfMeasureEditorOpenerOf()(nullptr, App()->get_UnitOfMeasures());
  // The opener and the Runner are taken out again, so that the resource editor below does not run
  // into them.
  SetUnitOfMeasureEditorOpener({});
  Runner = nullptr;
  // Confirms the starting point: the unit found by its ID must already be Int32. Otherwise the
  // refusals below would be tested against the wrong type.
  ASSERT_EQ(App()->get_UnitOfMeasures()->FindByID(CObject(int64_t{20}))->get_DataType().GetInternalType(), System_Int32);
  ASSERT_TRUE(Boxes.empty());

  const struct {
    const char* Typed;
    Leave Way;
    const char* Refusal;  // null: taken
  } cases[] = {
      {"3.5", Leave::Return, "Cannot convert string '3.5' to a whole number"},
      {"3.5", Leave::Tab, "Cannot convert string '3.5' to a whole number"},
      {"99999999999999", Leave::ClickOK, "Cannot convert string '99999999999999' to a whole number"},
      {"99999999999999", Leave::ClickAnotherRow, "Cannot convert string '99999999999999' to a whole number"},
      {"abc", Leave::ClickOK, "Cannot convert string 'abc' to a whole number"},
      {"42", Leave::Return, nullptr},
      {" 7 ", Leave::ClickAnotherRow, nullptr},
  };
  // Every case ends with Cancel, also the accepted ones, so the master's value stays 12 and the
  // next editor opens on a fresh copy with 12 in the cell.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.Typed + "', " + NameOf(c.Way));
    // Cleared because the refusals are compared with the whole list of messages, not just the last
    // one.
    Boxes.clear();
    OpenEditor();
    Choose(0);  // Ann: Certificate, Max thickness 12 (mm)
    ShowPage(PropertyValuesPage);
    QApplication::processEvents();
    TTreeControl* grid = Editor->ResourcePropertyValues;
    QLineEdit* edit = testing::OpenCellEditor(grid, 1, ValueColumn);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(c.Typed));
    // The ways differ in what ends the edit: a key inside the cell, or a click elsewhere that has
    // to end the edit first and then do its own work. The value must be checked in each of them.
    switch (c.Way) {
      case Leave::Return: QTest::keyClick(edit, Qt::Key_Return); break;
      case Leave::Tab: QTest::keyClick(edit, Qt::Key_Tab); break;
      case Leave::ClickOK: QTest::mouseClick(Editor->btnOK, Qt::LeftButton); break;
      case Leave::ClickAnotherRow: testing::ClickCell(grid, 0, ValueColumn); break;
    }
    QApplication::processEvents();
    const auto shown = [&] {
      return dynamic_cast<Item*>(Editor->PropertyValueItems()->get_Item(1).ToInterface().get())->get_Value().ToString().ToUtf8();
    };
    if (c.Refusal) {
      // Exactly one message. A way of leaving that checks the text twice, once for the cell and
      // once for the click, would show two and fail.
      EXPECT_EQ(Boxes, std::vector<std::string>{c.Refusal});
      EXPECT_TRUE(Editor->isVisible()) << "a refused value never closes its dialog";
      EXPECT_EQ(shown(), "12");
      // Whether the cell is still being edited depends on how it was left, so Escape is sent only
      // when there is an editor to close.
      if (grid->IsEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      QTest::mouseClick(Editor->btnCancel, Qt::LeftButton);
      EXPECT_FALSE(Editor->isVisible());
    } else {
      EXPECT_TRUE(Boxes.empty());
      // The text is kept as typed: " 7 " counts as a whole number, but its blanks stay in the
      // value.
      EXPECT_EQ(shown(), std::string(c.Typed));
      Editor->btnCancel->click();
    }
    const Ref<IS95Resource> ann = Query<IS95Resource>(Resources()->Lookup(CObject(demo::Ann)));
    Ref<IS95PropertyValue> stored;
    // Finds the value by the ID of its property rather than by position. If the master had lost
    // the value, stored would stay null and the next assertion would stop the test.
    for (int32_t i = 0; i < ann->get_Properties()->Count(); ++i)
      if (ann->get_Properties()->get_Item_value(i)->get_PropertyClass()->get_ID() == CObject(demo::MaxThickness))
        stored = ann->get_Properties()->get_Item_value(i);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->get_Value().ToString().ToUtf8(), "12") << "Cancel leaves the resource as it was";
  }
}

// Names typed into the description box reach the service exactly: a name of 5,000 characters
// and one of German, Japanese, Hebrew and an emoji.
TEST_F(ResourceEditorRoundTrip, NamesTypedAreStoredExactly) {
  const QString longText(5000, QLatin1Char('x'));
  const QString foreign = QStringLiteral("Grüße 計画 שלום 😀");
  // The check is null and the expected requests are left empty because Run uses neither; the
  // result is read through a second client below.
  Run({"names typed",
       [&](TfrmResourceEditor& editor) {
         for (const auto& [row, name] : {std::pair{0, longText}, std::pair{1, foreign}}) {
           // Going from row 0 to row 1 also leaves Ann's row, so the long name has to be committed
           // by the change of selection. Bob's name is committed by the OK.
           Select(editor, row);
           editor.edResourceDescription->setFocus();
           editor.edResourceDescription->selectAll();
           testing::TypeText(name);
         }
         return true;
       },
       nullptr,
       {}});
  // A separate client with its own login reads the names from the service, so a name correct only
  // in this program's memory would not pass.
  testing::OtherClient other(Service->Url());
  ASSERT_TRUE(other.LoggedIn);
  Ref<contract::Resource> ann = other.Resource(demo::Ann);
  Ref<contract::Resource> bob = other.Resource(demo::Bob);
  ASSERT_TRUE(ann && bob);
  // Both sides are compared as UTF-16 text, so a cut in the 5,000 characters or a damaged
  // surrogate pair of the emoji would show.
  EXPECT_EQ(std::u16string(ann->get_Description().View()), longText.toStdU16String());
  EXPECT_EQ(std::u16string(bob->get_Description().View()), foreign.toStdU16String());
}

// The available list holds the classes that are not assigned: of Welder, Lathes and Paint, Ann has
// Welder, so two remain.
TEST_F(PropertyValuesTest, ClassesMoveBetweenTheAvailableAndTheAssignedList) {
  Choose(0);  // Ann: Welder
  ShowPage(ClassesPage);
  Ref<IS95Resource> ann = Query<IS95Resource>(Copy->Lookup(CObject(demo::Ann)));
  ASSERT_EQ(Editor->ResourceClasses->get_DataList()->Count(), 2);  // Lathes, Paint
  // The grid shows the resource's own class list, not a copy of it. Adding or removing a class
  // therefore changes the resource directly.
  EXPECT_EQ(Editor->AssignedResourceClasses->get_DataList().get(), static_cast<IList*>(ann->get_ResourceClasses().get()));
  // Index 1 is Paint, ID -110. Adding it moves it out of the available list, which leaves Lathes,
  // and puts it behind Welder in Ann's.
  Editor->ResourceClasses->set_Current(1);
  Editor->acAddClass->trigger();
  ASSERT_EQ(ann->get_ResourceClasses()->Count(), 2);
  EXPECT_EQ(ann->get_ResourceClasses()->get_Item_class(1)->get_ID(), CObject(int64_t{-110}));
  ASSERT_EQ(Editor->ResourceClasses->get_DataList()->Count(), 1);
  EXPECT_EQ(Query<IS95ResourceClass>(Editor->ResourceClasses->get_DataList()->get_Item(0).ToInterface())->get_ID(),
            CObject(int64_t{-100}));
  // Index 0 of the assigned list is Welder, so Paint alone stays with Ann.
  Editor->AssignedResourceClasses->set_Current(0);
  Editor->acRemoveClass->trigger();
  ASSERT_EQ(ann->get_ResourceClasses()->Count(), 1);
  EXPECT_EQ(ann->get_ResourceClasses()->get_Item_class(0)->get_ID(), CObject(int64_t{-110}));
  // The available list shows the class again at the next refresh of the page.
  ShowPage(PropertiesPage);
  ShowPage(ClassesPage);
  // Lathes and Welder: the refilled list is worked out again from what Ann has now.
  EXPECT_EQ(Editor->ResourceClasses->get_DataList()->Count(), 2);
}

// --- users and the invitation ---

class UsersTest : public ResourceEditorTest {
 protected:
  void SetUp() override {
    ResourceEditorTest::SetUp();
    SpaceUsers = RemoteData()->GetUsers();
    OpenEditor();
  }
  Ref<IUser> SpaceUser(int32_t i) { return Query<IUser>(SpaceUsers->get_Item(i).ToInterface()); }
  // Ann in the editor's copy. The tests set her user here before choosing her row, so that the
  // page is filled from the prepared state.
  Ref<IExtendedResource> EditedAnn() { return Extended(Copy->Lookup(CObject(demo::Ann))); }
  std::vector<std::string> UserItems() {
    std::vector<std::string> items;
    for (int i = 0; i < Editor->cbSelectUser->count(); ++i) items.push_back(Editor->cbSelectUser->itemText(i).toStdString());
    return items;
  }
  int Invitations() {
    int count = 0;
    for (const auto& call : Service->ReceivedCalls()) count += call.Operation == "InviteNewUser";
    return count;
  }

  Ref<IList> SpaceUsers;
};

// The number of entries must equal the number of users, so there is no extra entry for "nobody";
// that case is shown by no selection and the hint.
TEST_F(UsersTest, TheListHoldsTheSpacesUsersWithTheResourcesUserSelected) {
  ASSERT_GE(SpaceUsers->Count(), 1);
  EditedAnn()->set_UserID(SpaceUser(0)->get_ID().ToInt64());
  Choose(0);
  ShowPage(UserPage);
  ASSERT_EQ(Editor->cbSelectUser->count(), SpaceUsers->Count());
  EXPECT_EQ(UserItems()[0], SpaceUser(0)->ToString().ToUtf8());
  EXPECT_EQ(Editor->cbSelectUser->currentIndex(), 0);
  // isVisibleTo asks whether the label would show within the dialog, so the answer does not depend
  // on the state of the window itself.
  EXPECT_FALSE(Editor->lblNoUser->isVisibleTo(Editor.get()));
}

// A user ID of -1 means that no user is linked. The drop-down then has index -1, which is Qt's
// value for no current item.
TEST_F(UsersTest, WithoutAUserNothingIsSelectedAndTheHintShows) {
  EditedAnn()->set_UserID(-1);
  Choose(0);
  ShowPage(UserPage);
  EXPECT_EQ(Editor->cbSelectUser->currentIndex(), -1);
  EXPECT_TRUE(Editor->lblNoUser->isVisibleTo(Editor.get()));
}

// An address for an invitation and a chosen user exclude each other: the choice clears what was
// typed and stores the user's ID in the resource.
TEST_F(UsersTest, ChoosingAUserEmptiesTheAddressAndLinksTheUser) {
  EditedAnn()->set_UserID(-1);
  Choose(0);
  ShowPage(UserPage);
  Editor->edEmail->setText(QStringLiteral("someone@x.example"));
  Editor->cbSelectUser->activated(0);
  EXPECT_TRUE(Editor->edEmail->text().isEmpty());
  EXPECT_EQ(EditedAnn()->get_UserID(), SpaceUser(0)->get_ID().ToInt64());
}

TEST_F(UsersTest, InviteIsEnabledOnlyForAValidAddress) {
  Choose(0);
  ShowPage(UserPage);
  const struct {
    const char* address;
    bool enabled;
  } cases[] = {{"", false}, {"a@b", false}, {"a@b.c", true}};
  for (const auto& c : cases) {
    Editor->edEmail->setText(QString::fromUtf8(c.address));
    EXPECT_EQ(Editor->acInviteNewUser->isEnabled(), c.enabled) << c.address;
    EXPECT_EQ(Editor->btnInvite->isEnabled(), c.enabled) << c.address;
  }
}

// Follows one invitation from the call to the service, through its arguments in order, to the
// entry in the list, the message and the link to the resource.
TEST_F(UsersTest, AnInvitedUserIsListedSelectedAndLinked) {
  EditedAnn()->set_UserID(-1);
  Choose(0);
  ShowPage(UserPage);
  Editor->edEmail->setText(QStringLiteral("new@x.example"));
  Editor->btnInvite->click();
  // Sent for a resource (3) without an object of its own (-1), read-only (0).
  const auto calls = Service->ReceivedCalls();
  auto invite = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.Operation == "InviteNewUser"; });
  // Stops before the iterator is read if no invitation was sent.
  ASSERT_NE(invite, calls.end());
  EXPECT_EQ(std::get<CString>(invite->Ins.at(0)).ToUtf8(), "new@x.example");
  EXPECT_EQ(std::get<int64_t>(invite->Ins.at(1)), 3);
  EXPECT_EQ(std::get<int64_t>(invite->Ins.at(2)), -1);
  EXPECT_EQ(std::get<int64_t>(invite->Ins.at(3)), 0);
  // The new user has to be the selected entry, so the address is looked for at the current index
  // and not in the whole list.
  const int index = Editor->cbSelectUser->currentIndex();
  ASSERT_GE(index, 0);
  EXPECT_NE(UserItems()[static_cast<size_t>(index)].find("new@x.example"), std::string::npos);
  EXPECT_EQ(Boxes, std::vector<std::string>{"Invitation successfully sent to the user"});
  EXPECT_NE(EditedAnn()->get_UserID(), -1);
  // Listed again when the page is refilled, after the space's users.
  ShowPage(PropertiesPage);
  ShowPage(UserPage);
  // After the refill the invited user is still selected and still listed, in the last place.
  EXPECT_EQ(Editor->cbSelectUser->currentIndex(), Editor->cbSelectUser->count() - 1);
}

// A failure must leave no trace: the resource keeps -1, the list its length, and the message of
// success does not appear.
TEST_F(UsersTest, AFailedInvitationChangesNothingAndShowsNothing) {
  EditedAnn()->set_UserID(-1);
  Choose(0);
  ShowPage(UserPage);
  const int listed = Editor->cbSelectUser->count();
  Editor->edEmail->setText(QStringLiteral("new@x.example"));
  // The request and the client's one repeat fail: the service client raises.
  Service->FailNext(2, service::FailMode::Unavailable);
  // Called directly instead of by triggering the action, so that the exception reaches this macro
  // without passing through Qt's signal delivery.
  EXPECT_ANY_THROW(Editor->acInviteNewUserExecute());
  EXPECT_EQ(EditedAnn()->get_UserID(), -1);
  EXPECT_EQ(Editor->cbSelectUser->count(), listed);
  EXPECT_TRUE(Boxes.empty());
}

// --- the close query ---

TEST_F(ResourceEditorTest, OKWithANewResourceWithoutDescriptionKeepsTheDialogOpenInEdit) {
  OpenEditor();
  Editor->acAddNew->trigger();
  ASSERT_TRUE(Editor->Resources->IsNew());
  // The new row lacks both a description and a calendar, but only the description is asked for, so
  // that check comes first and ends the attempt.
  Editor->btnOK->click();
  EXPECT_EQ(Boxes, std::vector<std::string>{"A description is required"});
  EXPECT_TRUE(Editor->isVisible());
  EXPECT_TRUE(Editor->Resources->IsNew());
  // Cancel leaves, dropping the new row.
  Editor->btnCancel->click();
  EXPECT_FALSE(Editor->isVisible());
  // The copy had three resources before the new row, and the refused row must not stay in it.
  EXPECT_EQ(Copy->Count(), 3);
}

// A resource is stored only with a description, and a new one only with a calendar: whichever
// way its row is left (a click on another row, Add new, OK), the editor says what is missing
// and stays on the row; a description emptied or blanked in the box or the grid is refused
// there. Cancel then leaves the master data as they were and sends nothing. A new resource
// left by a click on another row was taken with no name and no calendar.
TEST_F(ResourceEditorRoundTrip, AResourceWithoutDescriptionOrANewOneWithoutCalendarIsNotStored) {
  enum class Way { ClickAnotherRow, AddNew, ClickOK };
  const struct {
    const char* Name;
    // Brings the editor to the state before the row is left. Messages shown during these steps are
    // dropped before the row is left.
    std::function<void(TfrmResourceEditor&)> Make;
    Way Left;
    const char* Told;
  } cases[] = {
      {"new, nothing typed", [](TfrmResourceEditor& e) { e.acAddNew->trigger(); }, Way::ClickAnotherRow,
       "A description is required"},
      {"new, nothing typed", [](TfrmResourceEditor& e) { e.acAddNew->trigger(); }, Way::AddNew,
       "A description is required"},
      {"new, blanks", [](TfrmResourceEditor& e) { e.acAddNew->trigger(); Type(e, "   "); }, Way::ClickOK,
       "A description is required"},
      {"new, named, no calendar", [](TfrmResourceEditor& e) { e.acAddNew->trigger(); Type(e, "Lathe 1"); },
       Way::ClickAnotherRow, "A calendar is required"},
      {"new, named, no calendar", [](TfrmResourceEditor& e) { e.acAddNew->trigger(); Type(e, "Lathe 1"); },
       Way::AddNew, "A calendar is required"},
      {"new, named, no calendar", [](TfrmResourceEditor& e) { e.acAddNew->trigger(); Type(e, "Lathe 1"); },
       Way::ClickOK, "A calendar is required"},
  };
  // Each case starts from a rebuilt fixture, so neither an earlier new row nor its messages can
  // count towards the expected numbers.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + (c.Left == Way::ClickAnotherRow ? ", another row" : c.Left == Way::AddNew ? ", Add new" : ", OK"));
    TearDown();
    SetUp();
    Run({c.Name,
         [&](TfrmResourceEditor& editor) {
           c.Make(editor);
           Boxes.clear();
           switch (c.Left) {
             // Row 0 is Ann. The click would normally move the selection there, but the missing
             // value has to hold it on the new row.
             case Way::ClickAnotherRow: testing::ClickCell(editor.Resources, 0, 1); break;
             case Way::AddNew: editor.acAddNew->trigger(); break;
             case Way::ClickOK: QTest::mouseClick(editor.btnOK, Qt::LeftButton); break;
           }
           QApplication::processEvents();
           EXPECT_EQ(Boxes, std::vector<std::string>{c.Told});
           EXPECT_TRUE(editor.isVisible());
           const Ref<IResource> current = editor.get_Selected();
           // A new row has a null ID until it is committed and a negative local one afterwards, so
           // either marks it; the demo's resources have positive IDs.
           EXPECT_TRUE(current && (current->get_ID().IsNull() || current->get_ID().ToInt64() < 0)) << "still on the new row";
           // Three demo resources and the one new row. With Add new as the way of leaving, a fifth
           // would mean that the second row was made in spite of the refusal.
           EXPECT_EQ(editor.get_ResourceList()->Count(), 4) << "no second new row";
           // Leaves with Cancel, which must close the editor even though the row is still
           // incomplete; Run checks that it did.
           return false;
         },
         nullptr, {}});
    EXPECT_EQ(Resources()->Count(), 3);
    EXPECT_EQ(SentWithNewIDs(), std::vector<Lines>{});
  }
  // An existing resource's description emptied or blanked, in the box and in the grid.
  const struct {
    const char* Name;
    bool InTheGrid;
    const char* Typed;
  } emptied[] = {{"box, empty", false, ""}, {"box, blanks", false, "  "}, {"grid, empty", true, ""}, {"grid, blanks", true, "  "}};
  for (const auto& c : emptied) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    Run({c.Name,
         [&](TfrmResourceEditor& editor) {
           Select(editor, 0);
           Boxes.clear();
           if (c.InTheGrid) {
             EXPECT_TRUE(testing::TypeOverCell(editor.Resources, 0, 1, QString::fromUtf8(c.Typed)));
           } else {
             Type(editor, c.Typed);
             // For the empty case Type only selects the old text, so Delete is what empties the
             // box.
             if (!*c.Typed) QTest::keyClick(editor.edResourceDescription, Qt::Key_Delete);
             // Moving the focus out of the box ends the edit there, which is when the description
             // is checked.
             QTest::keyClick(editor.edResourceDescription, Qt::Key_Tab);
           }
           QApplication::processEvents();
           EXPECT_EQ(Boxes, std::vector<std::string>{"A description is required"});
           // In the grid the refused cell is still open, and Escape gives it up. The description
           // box has no such editor, so nothing is sent to it.
           if (editor.Resources->IsEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
           // OK now stores nothing of the refused text.
           return true;
         },
         nullptr, {}});
    EXPECT_EQ(Stored(demo::Ann)->get_Description().ToUtf8(), "Ann");
    // OK with the old description restored is no change, so there is no Modified record either.
    EXPECT_EQ(SentWithNewIDs(), std::vector<Lines>{});
  }
}

TEST_F(ResourceEditorTest, ANewRowGetsTheNextLocalIDWhenCommitted) {
  OpenEditor();
  Editor->acAddNew->trigger();
  Ref<IResource> added = Editor->get_Selected();
  ASSERT_TRUE(added);
  // The ID is given only on commit, so a new row that is dropped has not used one up.
  EXPECT_TRUE(added->get_ID().IsNull());
  TypeDescription("Lathe 1");
  Editor->cbCalendars->activated(0);
  // The call takes an ID itself, and local IDs count down: if it returns -7, the commit gets -8.
  // Nothing else may take an ID between here and the OK.
  const int64_t expected = TdmMaster::NextObjectID() - 1;  // the one after the ID just taken
  Editor->btnOK->click();
  EXPECT_FALSE(Editor->isVisible());
  // The object held since Add new receives the ID, so the commit completes that same resource
  // instead of replacing it.
  EXPECT_EQ(added->get_ID(), CObject(expected));
  EXPECT_EQ(added->get_Description().ToUtf8(), "Lathe 1");
}

TEST_F(ResourceEditorTest, TheCalendarNewButtonSendsTheCalendarAndMakesItTheResources) {
  OpenEditor();
  Choose(0);
  // Plays the user in the calendar dialog, which the button opens: gives a name and accepts. The
  // box is found by its object name, because the dialog's type is not used here.
  Runner = [](QDialog& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("edName"));
    name->setText(QStringLiteral("Night shift"));
    dialog.accept();
    return dialog.result();
  };
  Editor->btnNewCalendar->click();
  Ref<ICalendarList> calendars = App()->get_Calendars();
  // The demo has two calendars, so the new one is the third, at index 2 both in the list and in
  // the drop-down.
  ASSERT_EQ(calendars->Count(), 3);
  Ref<ICalendar> added = calendars->get_Item_calendar(2);
  // The request has gone out while the resource editor is still open, before any OK.
  EXPECT_EQ(SentWithNewIDs(), (std::vector<Lines>{{"Calendar Inserted new"}}));
  EXPECT_EQ(Editor->cbCalendars->count(), 3);
  EXPECT_EQ(Editor->cbCalendars->currentIndex(), 2);
  EXPECT_EQ(Editor->cbCalendars->currentText().toStdString(), added->get_Description().ToUtf8());
  // Compares the objects, not their IDs: the resource in the copy must refer to the very calendar
  // in the application's list.
  EXPECT_EQ(Copy->Lookup(CObject(demo::Ann))->get_Calendar(), added);
}

// A calendar made with "New" is sent at once; the editor's Cancel leaves the master data as it
// was, so the calendar goes again and its removal is sent, and a fresh client no longer finds
// it. It survived the Cancel. OK keeps it.
TEST_F(ResourceEditorTest, CancelRemovesACalendarMadeWithNewAndOKKeepsIt) {
  // Cancel has to come first. It brings the calendars back to two, so the second pass again finds
  // three after its "New"; after an OK pass there would be four.
  for (const bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "Cancel" : "OK");
    // The fixture is not rebuilt between the passes, so the requests of the first are still in the
    // list. This count marks where the current pass begins.
    const size_t sentBefore = Sent().size();
    OpenEditor();
    Choose(0);
    Runner = [](QDialog& dialog) {
      dialog.findChild<QLineEdit*>(QStringLiteral("edName"))->setText(QStringLiteral("Night shift"));
      dialog.accept();
      return dialog.result();
    };
    Editor->btnNewCalendar->click();
    Ref<ICalendarList> calendars = App()->get_Calendars();
    ASSERT_EQ(calendars->Count(), 3);
    // Read before the editor closes, because after Cancel the calendar is no longer in the list.
    // It is positive because the service's ID has replaced the negative local one.
    const int64_t made = calendars->get_Item_calendar(2)->get_ID().ToInt64();
    EXPECT_GT(made, 0) << "the service's ID";
    QTest::mouseClick(cancel ? Editor->btnCancel : Editor->btnOK, Qt::LeftButton);
    EXPECT_FALSE(Editor->isVisible());
    testing::OtherClient other(Service->Url());
    ASSERT_TRUE(other.LoggedIn);
    const std::vector<Lines> sent = SentWithNewIDs();
    const std::vector<Lines> sentHere(sent.begin() + static_cast<std::ptrdiff_t>(sentBefore), sent.end());
    if (cancel) {
      EXPECT_EQ(calendars->Count(), 2);
      // The removal is a request of its own after the insertion and names the service's ID.
      EXPECT_EQ(sentHere, (std::vector<Lines>{{"Calendar Inserted new"}, {"Calendar Deleted " + std::to_string(made)}}));
      EXPECT_FALSE(other.Calendar(made));
      // Ann in the master list still has her first calendar; the new one was set only on her copy.
      EXPECT_EQ(Stored(demo::Ann)->get_Calendar()->get_ID(), CObject(demo::Standard));
    } else {
      EXPECT_EQ(calendars->Count(), 3);
      EXPECT_EQ(sentHere, (std::vector<Lines>{{"Calendar Inserted new"}}));
      EXPECT_TRUE(other.Calendar(made));
    }
  }
}

// The editor was not opened by the master data module, so the merge is called by hand. It writes
// to the master list, and those writes must not be recorded as further updates of the user.
TEST_F(ResourceEditorTest, ChangesAreRecordedAndNothingDuringTheMerge) {
  OpenEditor();
  Choose(0);
  TypeDescription("Anna");
  Editor->btnOK->click();
  const int32_t recorded = Editor->get_Updates()->Count();
  ASSERT_GT(recorded, 0);
  Editor->MergeResourceUpdates(Resources());
  EXPECT_EQ(Editor->get_Updates()->Count(), recorded);
  EXPECT_EQ(Stored(demo::Ann)->get_Description().ToUtf8(), "Anna");
}

// A new resource's row, its ID and description still empty, was drawn a few pixels high under
// the row above it: a row of empty cells is as high as a row of text.
TEST_F(ResourceEditorTest, ARowOfEmptyCellsIsAsHighAsTheOthers) {
  // The editor is built here and not by OpenEditor, because the copy needs its extra resource
  // before the editor receives it.
  Editor = std::make_unique<TfrmResourceEditor>();
  Editor->set_ResourceClassList(App()->get_ResourceClasses());
  Copy = Query<IResourceList>(Query<ICloneable>(Resources())->Clone().ToInterface());
  // A null ID and no description give a row whose cells are all empty, like that of a resource
  // just added.
  Copy->Add(CObject(Query<IResource>(Factory::Instance()->CreateDBRResource(CObject()))));
  Editor->set_ResourceList(Copy);
  Editor->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Editor.get()));
  TTreeControl& grid = *Editor->Resources;
  // Painting the grid once makes sure the rows have been laid out before their heights are read.
  grid.viewport()->grab();
  const Ref<ITreeRowList> rows = grid.get_View();
  ASSERT_EQ(rows->Count(), 4);
  // Guards the comparison below: without it, two rows both drawn a few pixels high would count as
  // equal.
  EXPECT_GT(rows->get_Row(0)->get_Height(), 10);
  EXPECT_EQ(rows->get_Row(3)->get_Height(), rows->get_Row(0)->get_Height());
}

// --- scrolling ---

// Rows were drawn over one another or left stale after a scroll: what the grid shows after each
// way of scrolling is what a paint of the whole grid shows. The names further down are longer,
// so that rows coming into view widen their column, as a planner's own names do.
TEST_F(ResourceEditorTest, TheResourceRowsAfterAScrollShowWhatAWholePaintShows) {
  Editor = std::make_unique<TfrmResourceEditor>();
  Editor->set_ResourceClassList(App()->get_ResourceClasses());
  Copy = Query<IResourceList>(Query<ICloneable>(Resources())->Clone().ToInterface());
  // The letter runs from A to Z and the number of x's grows with each round: 0 gives "Machine Ax",
  // 26 gives "Machine Axx" and 59 gives "Machine Hxxx". With the demo's three there are 63 rows,
  // enough to scroll through.
  for (int i = 0; i < 60; ++i) {
    Ref<IResource> resource = Query<IResource>(Factory::Instance()->CreateDBRResource(CObject(int64_t{1000 + i})));
    resource->set_Description(CString(u"Machine " + std::u16string(1, char16_t(u'A' + i % 26)) +
                                      std::u16string(static_cast<size_t>(i / 26 + 1), u'x')));
    Copy->Add(CObject(resource));
  }
  Editor->set_ResourceList(Copy);
  Editor->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Editor.get()));
  TTreeControl& grid = *Editor->Resources;
  QWidget* view = grid.viewport();
  const auto shown = [view] { return view->grab().toImage(); };
  // Qt reports 120 for one notch of a usual wheel, positive when turned away from the user. The
  // minus sign makes positive notches scroll down, so wheel(3) sends -360 and wheel(-2) sends 240.
  const auto wheel = [view](int notches) {
    const QPointF at(view->width() / 2, view->height() / 2);
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
  };
  Choose(0);
  for (int i = 0; i < 3; ++i) shown();
  // The scrolls run one after another on the same grid, each from where the last one ended. The
  // order matters: scrolling up and Page Up need rows above them to go to.
  const struct {
    const char* Name;
    std::function<void()> Scroll;
  } scrolls[] = {
      {"the wheel a notch down", [&] { wheel(1); }},
      {"the wheel three notches down", [&] { wheel(3); }},
      {"the wheel two notches up", [&] { wheel(-2); }},
      {"the scroll bar a line down",
       [&] { grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
      {"the scroll bar a page down",
       [&] { grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); }},
      {"Down past the last row shown",
       [&] {
         view->setFocus();
         // 25 steps take the current row beyond those on screen, so the grid has to scroll to
         // follow it.
         for (int i = 0; i < 25; ++i) QTest::keyClick(view, Qt::Key_Down);
       }},
      {"Page Up", [&] { QTest::keyClick(view, Qt::Key_PageUp); }},
      {"a click on a row, then the wheel", [&] {
         // The click is near the right edge at half height, and changes the current row just
         // before the wheel moves the rows.
         QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(view->width() - 30, view->height() / 2));
         wheel(1);
       }},
  };
  int32_t top = grid.get_TopRow();
  for (const auto& s : scrolls) {
    SCOPED_TRACE(s.Name);
    s.Scroll();
    // The picture is taken before Invalidate, so it holds what the scroll itself left on the grid.
    // The second picture, after Invalidate, comes from a paint of the whole grid.
    const QImage moved = shown();
    // If the top row had not moved, the two pictures would agree without showing anything about
    // scrolling.
    EXPECT_NE(grid.get_TopRow(), top) << "it scrolled";
    top = grid.get_TopRow();
    grid.Invalidate();
    testing::ExpectSamePixels(moved, shown());
  }
}

}  // namespace
}  // namespace zelqo
