// The tree/grid over a small project's task view under the program's sheet: a project
// imported from the shared Microsoft Project XML sample (three outline levels), every parent
// expanded but one, the current cell on a child's start date; and the same grid scrolled so
// that a child is the top row, its parent's outline still drawn down the left.
#include <QVBoxLayout>

#include "ScreenCatalog.h"
#include "css/ApplicationStyleSheet.h"
#include "css/TStylesheet.h"
#include "data/TDataModelView.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"
#include "projectmodel/mspdi/TXmlImport.h"
#include "projectmodel/testing/ModelProject.h"

namespace zelqo::screens {

namespace {

// The sample holds three levels below the project's summary task.
constexpr const char* SampleProject = ZELQO_TESTDATA_DIR "/mspdi/mpxj__legacy__sample1.xml";

class TaskGridWindow : public QWidget {
 public:
  explicit TaskGridWindow(bool scrolled) : Sheet_(nullptr) {
    TXmlImport importer;
    importer.LoadFrom(CString(SampleProject));
    importer.SaveTo(Project_.DataModel());
    Ref<IDataModel> model = Query<IDataModel>(Project_.Project);
    Ref<IDataModelView> view = model->get_DefaultView();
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
    // The current cell: the start of "Third task", a child of the second level.
    grid->set_Current(2);
    grid->set_Column(1);
    // "Related Task 2a", a child of "Task Relationships".
    if (scrolled) grid->set_TopRow(7);
    setWindowTitle(QString::fromUtf8("Task grid"));
  }

  // The grid goes first: its row list holds the project's view, which needs the project.
  ~TaskGridWindow() override { delete Grid_; }

 private:
  static Ref<TTreeColumn> AddColumn(TTreeControl& grid, const char16_t* property, const char16_t* caption,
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
  static void Collapse(const Ref<IDataModel>& model, const char16_t* description) {
    Ref<IRowList> rows = model->get_Rows();
    for (int32_t i = 0; i < rows->Count(); ++i) {
      Ref<IDataRow> row = rows->get_Row(i);
      if (model->GetPropertyValue(CString(u"Description"), row.get()).ToString() == CString(description))
        model->get_DefaultView()->SetRowProperties(row.get(), MakeRef<TRowProperties>(RowFlags()));
    }
  }

  testing::ModelProject Project_{u"Sample"};
  TStylesheet Sheet_;
  TTreeControl* Grid_ = nullptr;
};

}  // namespace

static void AddTreeGridScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"task_grid", [] { return std::unique_ptr<QWidget>(new TaskGridWindow(false)); }});
  screens.push_back({"task_grid_scrolled", [] { return std::unique_ptr<QWidget>(new TaskGridWindow(true)); }});
}

static const ScreenRegistration kTreeGridScreens(&AddTreeGridScreens);

}  // namespace zelqo::screens
