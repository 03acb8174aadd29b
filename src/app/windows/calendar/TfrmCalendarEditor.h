// TfrmCalendarEditor: the modal "Calendar editor" in which the user maintains the calendars
// of the active space on a copy of the calendar list: the calendar hierarchy, each
// calendar's rules and working hours, and a month grid with the working time of every day
// of the calendar chosen in the tree. Every change event of the copy is recorded in Updates;
// after OK the master data module has MergeCalendarUpdates replay them into the master list.
//
//   TfrmCalendarEditor editor(mainWindow);
//   editor.set_CalendarList(copyOfCalendars);
//   editor.set_Selected(calendar);                 // a calendar of the copy
//   if (RunModal(editor) == QDialog::Accepted && editor.get_Updates()->Count() > 0)
//     editor.MergeCalendarUpdates(application->get_Calendars());
//
// Calendars are created only through the add-calendar dialog (acAddNew): the tree itself
// adds no rows. Made for one modal run (CalendarMasterDataEditor.h). GUI thread only.
#pragma once

#include <memory>
#include <vector>

#include "app/windows/TAppForm.h"
#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "grid/TreeEventArgs.h"
#include "platform/TComponent.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"

class QAction;
class QCalendarWidget;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace zelqo {

class IDataModelColumn;
class IDataRow;
class ITreeControl;
class TCalendarGridControl;
class TCustomVirtualDatasetDataModel;
class TTreeControl;
class TVirtualDatasetDataModel;
class TfrmRulesEditor;
class TfrmWorkingHourEditor;

class TfrmCalendarEditor : public TAppForm {
 public:
  explicit TfrmCalendarEditor(QWidget* owner = nullptr);
  ~TfrmCalendarEditor() override;

  const Ref<ICalendarList>& get_CalendarList() const noexcept { return Calendars_; }
  // Watches the list's changes and reloads the calendar tree.
  void set_CalendarList(const Ref<ICalendarList>& value);
  // The calendar of the tree's current row while the tree is loaded, else the stored one.
  Ref<ICalendar> get_Selected();
  // Selects the calendar's row; ArgumentException "Calendar not found in current view" for a
  // calendar without one.
  void set_Selected(const Ref<ICalendar>& value);
  // The recorded change events, each a copy owned by the list, in the order they happened.
  const Ref<CArrayList>& get_Updates() const noexcept { return Updates_; }
  // Replays the recorded events into mergeTo; nothing is recorded meanwhile.
  void MergeCalendarUpdates(const Ref<ICalendarList>& mergeTo);

  // The calendar whose group the rules tree's current row belongs to; null without one.
  Ref<ICalendar> RulesViewCalendar();
  // The rule of the rules tree's current row; null for a group or placeholder row.
  Ref<ICalendarRule> SelectedRule();
  // The availability of the tree's calendar that the month grid shows; null without one.
  const Ref<IAvailabilityProfile>& get_AvailabilityProfile() const noexcept { return AvailabilityProfile_; }
  // Whether "Graph" can show the availability of the tree's calendar.
  bool CanShowGraph() const;
  // Made on first use and kept for the editor's lifetime.
  TfrmRulesEditor* RuleEditor();
  TfrmWorkingHourEditor* WorkingHourEditor();

  void ActionList1Update();
  void acAddNewExecute();
  void acDeleteExecute();
  void acOutdentExecute();
  void acIndentExecute();
  void acMoveUpExecute();
  void acMoveDownExecute();
  void acWorkingHoursExecute();
  void acShowGraphExecute();
  void acAddRuleExecute();
  void aceditRuleExecute();
  void acDeleteRuleExecute();
  void CalendarDatasetGetFieldValue(TCustomVirtualDatasetDataModel* dataSet, IDataModelColumn* column, IDataRow* row,
                                    CObject& value);
  void CalendarDatasetPostData(TCustomVirtualDatasetDataModel* dataSet, IDataRow* row);
  void RulesDatasetGetFieldValue(TCustomVirtualDatasetDataModel* dataSet, IDataModelColumn* column, IDataRow* row,
                                 CObject& value);
  void CalendarsCellChanged(TObject* sender, CellChangedEventArgs* e);
  void CalendarsCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  void CalendarsCellValueChanged(TObject* sender, EventArgs* e);
  // A name typed empty or of blanks is refused as the new-calendar dialog refuses it.
  void CalendarsCellParsing(ITreeControl* sender, CellParsingEventArgs* e);
  void RulesTreeViewCellChanged(TObject* sender, CellChangedEventArgs* e);
  void CalendarGridChange();
  void CalendarGridDrawCell(TCalendarGridControl& sender, int32_t col, int32_t row, const QRect& rect, uint32_t state,
                            bool& defaultDrawing);
  void CurrentDateTimeChange();
  void RangeSelectionClick();

  QToolBar* ToolBar1 = nullptr;
  QToolBar* ToolBar2 = nullptr;
  QAction* acAddNew = nullptr;
  QAction* acDelete = nullptr;
  QAction* acOutdent = nullptr;
  QAction* acIndent = nullptr;
  QAction* acMoveUp = nullptr;
  QAction* acMoveDown = nullptr;
  QAction* acWorkingHours = nullptr;
  QAction* acShowGraph = nullptr;
  QAction* acAddRule = nullptr;
  QAction* aceditRule = nullptr;
  QAction* acDeleteRule = nullptr;
  TTreeControl* Calendars = nullptr;
  TTreeControl* RulesTreeView = nullptr;
  TCalendarGridControl* CalendarGrid = nullptr;
  QCalendarWidget* CurrentDateTime = nullptr;
  QGroupBox* RangeSelection = nullptr;
  QRadioButton* rbRulesPerDate = nullptr;
  QRadioButton* rbAllRules = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  TVirtualDatasetDataModel* CalendarDataset = nullptr;
  TVirtualDatasetDataModel* RulesDataset = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateActions();
  void CreateDatasets();
  void CreateTrees();
  void Layout();
  void Watch(bool add);
  void CalendarListChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void LoadCalendarTree();
  void LoadRulesView();
  void SelectCalendarRow(const Ref<ICalendar>& calendar);
  // The object of the rules tree's current row; null without one.
  CObject CurrentRulesRowData();
  Ref<ICalendar> CalendarOfRow(int32_t viewIndex);
  std::vector<int32_t> CalendarRowLevels();
  void AddRuleToCalendar(const Ref<ICalendar>& calendar, const Ref<ICalendarRule>& rule);

  std::unique_ptr<platform::TComponent> Components_;
  Ref<ICalendarList> Calendars_;
  Ref<ICalendar> Selected_;
  Ref<ICalendar> SelectedCalendarInCalendarList_;
  // The calendar the rules view was last loaded for.
  Ref<ICalendar> RulesViewOf_;
  Ref<IAvailabilityProfile> AvailabilityProfile_;
  Ref<CArrayList> Updates_;
  // Children of the editor, which frees them.
  TfrmRulesEditor* RuleEditor_ = nullptr;
  TfrmWorkingHourEditor* WorkingHourEditor_ = nullptr;
  bool IsMerging_ = false;
  // Placed over its owner once, at its first show.
  bool Placed_ = false;
  // Above 0 while the editor is made or reloads its trees, so that their row changes reload
  // nothing.
  int32_t Loading_ = 1;
};

}  // namespace zelqo
