// The grid's in-place editors over the task grid (TaskGridWindow) of "Third task": the text
// editor open over its name; the drop-down editor over its "% done" with the pick list
// open; the date editor over its start with the month calendar open.
//
// A popup is a window of its own, which the grab of the grid's window leaves out: the entry
// lays a picture of the open popup over its window where the popup shows on the screen.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include "ScreenCatalog.h"
#include "TaskGridWindow.h"
#include "drawing/CGraphics.h"
#include "framework/collections/CArrayList.h"
#include "grid/editors/TDropDownEditor.h"

namespace zelqo::screens {

namespace {

// The grid's side of an edit that nothing ends in a picture: it takes every value.
class AcceptingEditorSink : public Implements<TBaseInterfacedObject, ICellEditorSink> {
 public:
  void EditorCancelled(const Ref<ICellEditor>&) override {}
  void EditorEnded(const Ref<ICellEditor>&) override {}
  void Reserved1() override {}
  void Reserved2() override {}
  bool ParseValue(const Ref<ICellEditor>&, CObject&) override { return true; }
};

enum class EditorKind { Text, DropDown, Date };

// Row 2 is "Third task"; columns 0 Task, 1 Start, 3 % done.
constexpr int32_t EditedRow = 2;

class EditorOverGridWindow : public TaskGridWindow {
 public:
  explicit EditorOverGridWindow(EditorKind kind) : TaskGridWindow(false) {
    setWindowTitle(QString::fromUtf8("Task grid, editing"));
    // The popup goes to screen coordinates below the edit panel: the window is placed first.
    show();
    activateWindow();
    QApplication::processEvents();
    TTreeControl* grid = Grid();
    const int32_t column = kind == EditorKind::Text ? 0 : kind == EditorKind::DropDown ? 3 : 1;
    grid->SelectCell(EditedRow, column, false);
    Ref<ITreeCell> cell = grid->get_Cell();
    Ref<ICellContent> part = DataPart(cell);
    Ref<IStyle> style = part->get_Style() ? part->get_Style() : cell->get_Style();
    const CRectangle rectangle = grid->GetCellRectangle(cell);
    switch (kind) {
      case EditorKind::Text:
        Editor_ = TCellEditor::New<TTextCellEditor>(grid, Sink_);
        break;
      case EditorKind::DropDown: {
        Ref<TDropDownEditor> editor = TCellEditor::New<TDropDownEditor>(grid, Sink_);
        Ref<IList> percentages = MakeRef<CArrayList>();
        for (int32_t percent = 0; percent <= 100; percent += 25) percentages->Add(CObject::FromInteger(percent));
        editor->set_PickList(percentages);
        Editor_ = editor;
        break;
      }
      case EditorKind::Date:
        Editor_ = TCellEditor::New<TDateTimeEditor>(grid, Sink_);
        break;
    }
    Editor_->BeginEdit(part, rectangle, style, CellPicture(*grid, cell, rectangle));
    if (kind != EditorKind::Text) {
      // Alt+Down in the edit box opens the popup, as the user opens it.
      QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
      QCoreApplication::sendEvent(Editor_->get_EditControl(), &altDown);
      QApplication::processEvents();
      ShowPopupPicture(dynamic_cast<TDropDownEditor&>(*Editor_).get_Popup());
    }
    QApplication::processEvents();
  }

  // The editor's panel and popup go with deleteLater, before the grid.
  ~EditorOverGridWindow() override {
    Editor_ = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

 private:
  static Ref<ICellContent> DataPart(const Ref<ITreeCell>& cell) {
    Ref<ICellContentList> parts = cell->get_Content();
    for (int32_t i = 0; i < parts->Count(); ++i)
      if (Ref<ICellData> data = Query<ICellData>(parts->get_Item_content(i))) return data;
    return nullptr;
  }

  // The cell as its column paints it, its data part left out while edited.
  static Ref<CBitmap> CellPicture(TTreeControl& grid, const Ref<ITreeCell>& cell, const CRectangle& rectangle) {
    auto picture = MakeRef<CBitmap>(rectangle.Width(), rectangle.Height());
    auto graphics = CGraphics::FromImage(*picture);
    const Ref<ITreeLayout> layout = grid.get_Layout();
    const Borders borders = grid.GetCellBorders(cell->get_Row()->get_Index(), layout->ColumnToFlatIndex(cell->get_Index()));
    cell->get_Column()->PaintCell(&grid, *graphics, cell, CRectangle::Create(0, 0, rectangle.Width(), rectangle.Height()),
                                  borders, true);
    return picture;
  }

  void ShowPopupPicture(QWidget* popup) {
    if (!popup || !popup->isVisible()) return;
    auto* picture = new QLabel(this);
    picture->setPixmap(popup->grab());
    picture->setGeometry(QRect(mapFromGlobal(popup->pos()), popup->size()));
    picture->show();
    picture->raise();
  }

  Ref<ICellEditorSink> Sink_ = MakeRef<AcceptingEditorSink>();
  Ref<ICellEditor> Editor_;
};

std::unique_ptr<QWidget> MakeEditorScreen(EditorKind kind) {
  return std::unique_ptr<QWidget>(new EditorOverGridWindow(kind));
}

}  // namespace

static void AddGridEditorScreens(std::vector<ScreenEntry>& screens) {
  const std::string& sample = TaskGridWindow::SampleProject;
  screens.push_back({"grid_editor_text", [] { return MakeEditorScreen(EditorKind::Text); }, sample});
  screens.push_back({"grid_editor_dropdown", [] { return MakeEditorScreen(EditorKind::DropDown); }, sample});
  screens.push_back({"grid_editor_date", [] { return MakeEditorScreen(EditorKind::Date); }, sample});
}

static const ScreenRegistration kGridEditorScreens(&AddGridEditorScreens);

}  // namespace zelqo::screens
