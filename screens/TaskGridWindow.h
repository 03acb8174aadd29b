// The tree/grid over a small project's task view under the program's sheet, shared by the
// screens of the grid and of its editors: a project imported from the shared Microsoft
// Project XML sample (three outline levels), every parent expanded but one, the columns Task,
// Start, Finish, % done and Priority, the current cell on a child's start date (row 2,
// column 1). It holds the project and the sheet its grid shows.
#pragma once

#include <QWidget>

#include "css/TStylesheet.h"
#include "grid/TTreeControl.h"
#include "projectmodel/testing/ModelProject.h"

namespace zelqo::screens {

class TaskGridWindow : public QWidget {
 public:
  // The shared test data's file the window imports.
  static const std::string SampleProject;

  // scrolled: a child is the top row, its parent's outline still drawn down the left.
  explicit TaskGridWindow(bool scrolled);
  // The grid goes first: its row list holds the project's view, which needs the project.
  ~TaskGridWindow() override;

  TTreeControl* Grid() const noexcept { return Grid_; }

 protected:
  // Places the current cell once the grid has its size: a grid not shown yet has no view
  // width of its own and would scroll the columns to bring the current one into view.
  void showEvent(QShowEvent* e) override;

 private:
  testing::ModelProject Project_{u"Sample"};
  TStylesheet Sheet_;
  TTreeControl* Grid_ = nullptr;
  bool Scrolled_;
  bool Shown_ = false;
};

}  // namespace zelqo::screens
