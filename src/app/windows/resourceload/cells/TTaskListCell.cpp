/*
 * Builds a header holding two arrows and, below it, a one-column tree showing the given tasks in
 * the order they arrive. An arrow click moves the tree's current row by one, and the tree's change
 * event also ends in UpdateArrows, so the arrow states follow the row when it moves by other
 * means. The row text is not the bound property: the formatting handler replaces it with the
 * task's description.
 */
#include "app/windows/resourceload/cells/TTaskListCell.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <functional>

#include "grid/column/TTreeColumn.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

namespace {

constexpr int HeaderHeight = TResourceLoadCells::HeaderHeight;
// A task's row fills the cell below the header (103 px).
constexpr int RowHeight = TResourceLoadCells::CellHeight - TResourceLoadCells::HeaderHeight;
constexpr int ColumnWidth = 300;

// An arrow picture that acts on a click while enabled.
class TArrow : public QLabel {
 public:
  TArrow(const QPixmap& picture, std::function<void()> clicked, QWidget* parent)
      : QLabel(parent), Clicked_(std::move(clicked)) {
    setPixmap(picture);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // Qt sends the release to the widget that took the press, even when the pointer has left it, so
  // the position is checked: dragging off the arrow before letting go cancels the click.
  void mouseReleaseEvent(QMouseEvent* e) override {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->position().toPoint())) Clicked_();
  }

 private:
  std::function<void()> Clicked_;
};

}  // namespace

TTaskListCell::TTaskListCell(TResourceLoadCells& cells, const Ref<List<Ref<ITask>>>& tasks, QWidget* parent)
    : QWidget(parent), Cells_(cells) {
  setObjectName(QStringLiteral("TaskList"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* header = new QWidget(this);
  header->setFixedHeight(HeaderHeight);
  auto* arrows = new QHBoxLayout(header);
  arrows->setContentsMargins(1, 0, 1, 0);
  Left_ = new TArrow(cells.imgLeft(), [this] { SelectPreviousTask(); }, header);
  Left_->setObjectName(QStringLiteral("imgLeft"));
  Right_ = new TArrow(cells.imgRight(), [this] { SelectNextTask(); }, header);
  Right_->setObjectName(QStringLiteral("imgRight"));
  arrows->addWidget(Left_);
  arrows->addStretch(1);
  arrows->addWidget(Right_);
  layout->addWidget(header);

  Tree_ = new TTreeControl(this);
  Tree_->setObjectName(QStringLiteral("Tree"));
  Tree_->set_StyleSheet(cells.Host().MainStyleSheet());
  Tree_->set_Options(TreeOptions{TreeOption_ReadOnly});
  Tree_->get_Css()->set_CssStyle(CString(u"border: none;"));
  Tree_->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_None);
  Tree_->set_AllowUserToAddRows(false);
  Tree_->set_AllowUserToDeleteRows(false);
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  column->set_PropertyName(CString(u"Description"));
  column->set_ReadOnly(true);
  column->get_Css()->set_CssStyle(
      CString::Format(CString(u"width: {0}px; height: {1}px"), CObject(ColumnWidth), CObject(RowHeight)));
  Tree_->get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
  // Both handlers are attached before the list is set, so formatting or a row change raised by the
  // assignment already reaches them; the arrows exist by then, which UpdateArrows needs.
  Tree_->set_CellFormatting(CellFormattingEvent::Of<&TTaskListCell::templateTreeControlCellFormatting>(this));
  Tree_->set_CellChanged(CellChangedEvent::Of<&TTaskListCell::templateTreeControlCellChanged>(this));
  Tree_->set_DataList(Query<IList>(tasks));
  layout->addWidget(Tree_, 1);
  UpdateArrows();
}

void TTaskListCell::SelectPreviousTask() {
  if (Tree_->get_Current() > 0) Tree_->set_Current(Tree_->get_Current() - 1);
  UpdateArrows();
}

void TTaskListCell::SelectNextTask() {
  if (Tree_->get_Current() < Tree_->get_View()->Count() - 1) Tree_->set_Current(Tree_->get_Current() + 1);
  UpdateArrows();
}

void TTaskListCell::templateTreeControlCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  Ref<ITask> task = e->get_DataItem().GetKind() == System_Interface ? Query<ITask>(e->get_DataItem().ToInterface())
                                                                       : nullptr;
  if (!task) return;
  // No flags: the text comes without scheduled dates or comments and follows the task's own
  // status.
  e->set_Value(CObject(TResourceLoadCells::GetTaskDescription(task, Cells_.Host().ProfilerScheduler(), TaskShow(0))));
  e->set_FormattingApplied(true);
}

void TTaskListCell::templateTreeControlCellChanged(TObject*, CellChangedEventArgs*) { UpdateArrows(); }

// With 3 tasks, row 0 enables only the right arrow, row 1 both and row 2 only the left. A single
// task on row 0 disables both, as 0 > 0 and 0 < 0 fail. A missing view counts as no rows.
void TTaskListCell::UpdateArrows() {
  const int32_t current = Tree_->get_Current();
  const int32_t count = Tree_->get_View() ? Tree_->get_View()->Count() : 0;
  Left_->setEnabled(current > 0);
  Right_->setEnabled(current < count - 1);
}

}  // namespace zelqo
