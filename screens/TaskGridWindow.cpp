/*
 * Builds a window around one tree grid that shows a project imported from an XML sample. The
 * constructor does the work in order: import into the project's data model, set which rows are
 * expanded, fill the view, then create the grid, its columns and its style. The current cell and
 * the scroll position wait for the first show event. The grid uses the project's view and the
 * sheet's parser, both kept alive by the window's members.
 */
#include "TaskGridWindow.h"

#include <QVBoxLayout>

#include "css/ApplicationStyleSheet.h"
#include "data/TDataModelView.h"
#include "framework/testing/BuildPaths.h"
#include "grid/column/TTreeColumn.h"
#include "projectmodel/mspdi/TXmlImport.h"

namespace zelqo::screens {

namespace {

// A null format leaves the column's own format untouched. The column is returned after it has been
// added, so the caller can still style it, as the Task column does.
Ref<TTreeColumn> AddColumn(TTreeControl& grid, const char16_t* property, const char16_t* caption,
                           const char16_t* format) {
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  column->set_PropertyName(CString(property));
  column->set_Caption(CString(caption));
  if (format) column->set_Format(CString(format));
  column->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
  column->get_Header()->set_CssClass(CString(u"low_header"));
  grid.get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
  return column;
}

// Gives each row with this description its own properties with no flags set, which leaves out the
// expanded flag of the view's default. The loop doesn't stop at the first match, and without a
// match nothing changes.
void Collapse(const Ref<IDataModel>& model, const char16_t* description) {
  Ref<IRowList> rows = model->get_Rows();
  for (int32_t i = 0; i < rows->Count(); ++i) {
    Ref<IDataRow> row = rows->get_Row(i);
    if (model->GetPropertyValue(CString(u"Description"), row.get()).ToString() == CString(description))
      model->get_DefaultView()->SetRowProperties(row.get(), MakeRef<TRowProperties>(RowFlags()));
  }
}

}  // namespace

// The sample holds three levels below the project's summary task.
const std::string TaskGridWindow::SampleProject =
    std::string(build_paths::TestDataDir) + "/mspdi/mpxj__legacy__sample1.xml";

TaskGridWindow::TaskGridWindow(bool scrolled) : Sheet_(nullptr), Scrolled_(scrolled) {
  TXmlImport importer;
  importer.LoadFrom(CString(SampleProject.c_str()));
  importer.SaveTo(Project_.DataModel());
  Ref<IDataModel> model = Query<IDataModel>(Project_.Project);
  Ref<IDataModelView> view = model->get_DefaultView();
  // The expanded default and the one collapsed exception are both in place before Fill runs.
  view->set_DefaultRowProperties(MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
  Collapse(model, u"Recurring Task");
  view->Fill();

  Sheet_.set_CssString(ApplicationStyleSheetText());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* grid = new TTreeControl(this);
  Grid_ = grid;
  grid->set_StyleSheet(Sheet_.get_CssParser());
  AddColumn(*grid, u"Description", u"Task", nullptr)->get_Css()->set_CssClass(CString(u"hierarchy"));
  AddColumn(*grid, u"Start", u"Start", u"d");
  AddColumn(*grid, u"Stop", u"Finish", u"d");
  AddColumn(*grid, u"Progress", u"% done", nullptr);
  AddColumn(*grid, u"Priority", u"Priority", nullptr);
  grid->set_DataModelView(view);
  layout->addWidget(grid);
  setFixedSize(560, 400);
  grid->resize(560, 400);
  grid->Initialize();
  setWindowTitle(QString::fromUtf8("Task grid"));
}

// Qt's base destructor deletes child widgets only after this class's members are gone, so the grid
// is deleted here while they still exist. Deleting it also takes it off the parent's child list,
// so it isn't deleted twice.
TaskGridWindow::~TaskGridWindow() { delete Grid_; }

// Later show events return early, so hiding and showing the window again keeps the cell and scroll
// position it had.
void TaskGridWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (Shown_) return;
  Shown_ = true;
  // The current cell: the start of "Third task", a child of the second level.
  Grid_->set_Current(2);
  // Columns count from 0 in the order they were added: Task is 0, Start is 1.
  Grid_->set_Column(1);
  // "Related Task 2a", a child of "Task Relationships".
  if (Scrolled_) Grid_->set_TopRow(7);
}

}  // namespace zelqo::screens
