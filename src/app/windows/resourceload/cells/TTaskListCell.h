// The text view of a resource-load cell: the cell's tasks, one tall row each, in a read-only
// tree under a header with a left and a right arrow that step through them.
//
// Lifetime: a Qt child of its cell; holds the task list. Thread rules: GUI thread only.
#pragma once

#include <QLabel>
#include <QWidget>

#include "app/windows/resourceload/cells/ResourceLoadCells.h"
#include "grid/TTreeControl.h"

namespace zelqo {

class TTaskListCell : public QWidget {
 public:
  TTaskListCell(TResourceLoadCells& cells, const Ref<List<Ref<ITask>>>& tasks, QWidget* parent);

  TTreeControl* Tree() const noexcept { return Tree_; }
  QLabel* LeftArrow() const noexcept { return Left_; }
  QLabel* RightArrow() const noexcept { return Right_; }
  // Move the current row of the tree by -1 / +1.
  void SelectPreviousTask();
  void SelectNextTask();

 private:
  void templateTreeControlCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  void templateTreeControlCellChanged(TObject* sender, CellChangedEventArgs* e);
  void UpdateArrows();

  TResourceLoadCells& Cells_;
  TTreeControl* Tree_ = nullptr;
  QLabel* Left_ = nullptr;
  QLabel* Right_ = nullptr;
};

}  // namespace zelqo
