/*
 * Builds the actions, toolbars and grids from which the master-data editors are assembled, then
 * serves the running grid with an ID cell formatter and a delete helper. No state is kept between
 * calls, and Qt deletes each action or bar with the owner or parent passed in.
 */
#include "app/windows/resourceclass/EditorGrid.h"

#include <QAction>
#include <QToolBar>

#include "app/windows/internal/EditableGrid.h"
#include "app/windows/main/TImageList.h"
#include "projectmodel/IInterfaceWithID.h"

namespace zelqo {

namespace {
// The pictures among the 16-pixel buttons.
constexpr int AddImage = 1;
constexpr int DeleteImage = 2;
}  // namespace

QAction* NewEditorAction(QWidget* owner, const char* name, const char* hint, EditorImage image) {
  const TImageList buttons(u"Buttons_16x16", QSize(16, 16));
  const TImageList disabled(u"Buttons_16x16_Disabled", QSize(16, 16));
  const int index = image == EditorImage::Add ? AddImage : DeleteImage;
  QIcon icon = buttons.Icon(index);
  // One index picks from both strips, so their pictures must stay in the same order; otherwise a
  // button would change its picture when disabled.
  icon.addPixmap(QPixmap::fromImage(disabled.Image(index)), QIcon::Disabled);
  auto* action = new QAction(icon, QString::fromUtf8(hint), owner);
  action->setObjectName(QString::fromUtf8(name));
  action->setToolTip(QString::fromUtf8(hint));
  return action;
}

// Buttons appear in list order. The bar does not take ownership of the actions, which stay with
// the owner given at their creation.
QToolBar* NewEditorToolBar(QWidget* parent, const char* name, std::initializer_list<QAction*> actions) {
  auto* bar = new QToolBar(parent);
  bar->setObjectName(QString::fromUtf8(name));
  bar->setIconSize(QSize(16, 16));
  for (QAction* action : actions) bar->addAction(action);
  return bar;
}

TTreeControl* NewEditorGrid(QWidget* parent, const char* name, bool allowAdding) {
  TTreeControl* grid = internal::NewEditableGrid(parent, name);
  grid->set_AllowUserToAddRows(allowAdding);
  grid->set_BorderStyle(BorderStyleFlag::BorderStyle_None);
  grid->set_Options(TreeOptions{TreeOption_ShowHeaders});
  grid->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_Vertical);
  return grid;
}

bool FormatIdCell(CellFormattingEventArgs& e) {
  if (!CString::Equals(e.get_Cell()->get_Column()->get_PropertyName(), CString(u"ID"))) return false;
  const CObject item = e.get_DataItem();
  // The kind is tested before the conversion, so a row without an interface object yields null and
  // the event is left untouched.
  Ref<IInterfaceWithID> object = item.GetKind() == System_Interface ? Query<IInterfaceWithID>(item.ToInterface()) : nullptr;
  if (!object) return false;
  e.set_Value(object->get_ID());
  e.set_FormattingApplied(true);
  return true;
}

void DeleteCurrentRow(TTreeControl* grid) {
  // A new row ends here, without reaching DeleteRow.
  if (grid->IsNew()) {
    grid->CancelEdit();
    return;
  }
  if (grid->IsEdit()) grid->CancelEdit();
  grid->get_View()->DeleteRow();
}

}  // namespace zelqo
