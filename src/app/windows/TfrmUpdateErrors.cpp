#include "app/windows/TfrmUpdateErrors.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/windows/ApplicationLook.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"

namespace zelqo {

namespace {

void AddColumn(TTreeControl* grid, const char16_t* caption, const char16_t* propertyName) {
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  column->set_Caption(CString(caption));
  column->set_PropertyName(CString(propertyName));
  column->set_ReadOnly(true);
  grid->get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
}

}  // namespace

TfrmUpdateErrors::TfrmUpdateErrors(QWidget* owner)
    : TAppForm(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmUpdateErrors"));
  setWindowTitle(QStringLiteral("Some updates failed"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(NamedFont(QStringLiteral("Tahoma"), 8));
  resize(472, 247);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(41);
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(8, 0, 8, 0);
  PanelCaption = new QLabel(QStringLiteral("Some updates failed because the object was modified first by another user"), Panel1);
  PanelCaption->setObjectName(QStringLiteral("Panel1Caption"));
  PanelCaption->setAlignment(Qt::AlignCenter);
  PanelCaption->setWordWrap(true);
  panelLayout->addWidget(PanelCaption);
  layout->addWidget(Panel1);

  MessageGrid = new TTreeControl(this);
  MessageGrid->setObjectName(QStringLiteral("MessageGrid"));
  MessageGrid->set_BorderStyle(BorderStyleFlag::BorderStyle_None);
  MessageGrid->set_Options(TreeOptions{TreeOption_ReadOnly, TreeOption_ShowHeaders});
  MessageGrid->set_AllowUserToAddRows(false);
  MessageGrid->set_AllowUserToDeleteRows(false);
  MessageGrid->set_StyleSheet(ApplicationLook::Instance().Stylesheet()->get_CssParser());
  AddColumn(MessageGrid, u"Object type", u"TypeName");
  AddColumn(MessageGrid, u"Message", u"Message");
  layout->addWidget(MessageGrid, 1);
}

void TfrmUpdateErrors::SetErrors(const Ref<IList>& errors) { MessageGrid->set_DataList(errors); }

TfrmUpdateErrors* ShowUpdateErrorsWindow(const Ref<IList>& errors, QWidget* owner) {
  auto* window = new TfrmUpdateErrors(owner);
  window->SetErrors(errors);
  window->show();
  return window;
}

}  // namespace zelqo
