// Printing: the print form, and the first printed page of the Gantt chart's generated
// project (its tree through the tree's own paint: indented task names with their expand
// images and the dates, then the day scale and the bars) rendered at paper size, without and
// with the legend of its bars.
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "GanttWindow.h"
#include "ScreenCatalog.h"
#include "gantt/printing/TZelqoPrinter.h"
#include "gantt/printing/TfrmPrintDialog.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"

namespace zelqo::screens {

namespace {

// The page as the printer draws it, at 96 px per inch, on white paper.
class PrintedPageWindow : public QWidget {
 public:
  explicit PrintedPageWindow(bool legend) {
    Tree_ = new TTreeControl(&Project_);
    Tree_->hide();
    AddColumn(u"Name", u"Task", u"hierarchy");
    AddColumn(u"Start", u"Start", nullptr)->set_Format(CString(u"d"));
    AddColumn(u"Stop", u"Finish", nullptr)->set_Format(CString(u"d"));
    Tree_->set_StyleSheet(Project_.Chart()->get_StyleSheet());
    Tree_->set_RowHeights(Project_.Chart()->get_RowHeights());
    Tree_->set_DataModelView(Project_.Chart()->get_DataModelView());
    TZelqoPrinter printer(nullptr);
    printer.set_TreeControl(Tree_);
    printer.set_TimebarControl(Project_.Timebar());
    printer.set_GanttControl(Project_.Chart());
    printer.HeaderLeft = CString(u"Demo project");
    printer.HeaderRight = CString(u"Page 1");
    printer.set_HeaderHeight(800);
    PrintRange& range = *printer.get_PrintRange();
    range.PrintLegend = legend;
    printer.CalcPrintSize(range);
    QImage page(794, 1123, QImage::Format_ARGB32);
    page.fill(Qt::white);
    {
      QPainter painter(&page);
      std::unique_ptr<CGraphics> graphics = CGraphics::FromHdc(&painter);
      printer.PrintPageTo(*graphics, range, 0, 0, PageCoordinate{0, 0});
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(this);
    label->setPixmap(QPixmap::fromImage(page));
    layout->addWidget(label);
    setFixedSize(794, 1123);
    setWindowTitle(QStringLiteral("Printed page"));
  }

 private:
  Ref<TTreeColumn> AddColumn(const char16_t* property, const char16_t* caption, const char16_t* cssClass) {
    Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
    column->set_PropertyName(CString(property));
    column->set_Caption(CString(caption));
    if (cssClass) column->get_Css()->set_CssClass(CString(cssClass));
    column->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
    Tree_->get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
    return column;
  }

  GanttWindow Project_;
  TTreeControl* Tree_ = nullptr;
};

}  // namespace

static void AddPrintScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"print-dialog", [] { return std::unique_ptr<QWidget>(new TfrmPrintDialog()); }});
  screens.push_back({"printed-page", [] { return std::unique_ptr<QWidget>(new PrintedPageWindow(false)); }});
  screens.push_back({"printed-page-legend", [] { return std::unique_ptr<QWidget>(new PrintedPageWindow(true)); }});
}

static const ScreenRegistration kPrintScreens(&AddPrintScreens);

}  // namespace zelqo::screens
