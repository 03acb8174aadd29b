#include "app/windows/project/TfrmScheduleMessages.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/windows/ApplicationLook.h"
#include "app/windows/internal/FormControls.h"
#include "app/windows/internal/ReadOnlyGrid.h"
#include "grid/TTreeControl.h"
#include "grid/TreeEventArgs.h"
#include "grid/column/TTreeColumn.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

namespace {

// "Severity_Warning": the member name starts at its tenth character.
constexpr int32_t SeverityPrefixLength = 9;

}  // namespace

TfrmScheduleMessages::TfrmScheduleMessages(QWidget* owner)
    : TAppForm(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmScheduleMessages"));
  setWindowTitle(QStringLiteral("Schedule messages"));
  setSizeGripEnabled(true);
  resize(466, 241);
  internal::UseWhiteBackground(*this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  HeaderImage1 = new QLabel(this);
  HeaderImage1->setObjectName(QStringLiteral("HeaderImage1"));
  HeaderImage1->setFixedHeight(24);
  HeaderImage1->setScaledContents(true);
  layout->addWidget(HeaderImage1);

  ScheduleMessages = internal::NewReadOnlyGrid(this, "ScheduleMessages");
  ScheduleMessages->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_Vertical);
  internal::AddReadOnlyColumn(ScheduleMessages, u"Task", u"Task");
  internal::AddReadOnlyColumn(ScheduleMessages, u"Severity", u"Severity");
  internal::AddReadOnlyColumn(ScheduleMessages, u"Resource", u"Resource");
  internal::AddReadOnlyColumn(ScheduleMessages, u"Message", u"MessageText");
  ScheduleMessages->set_CellFormatting(
      CellFormattingEvent::Of<&TfrmScheduleMessages::ScheduleMessagesCellFormatting>(this));
  layout->addWidget(ScheduleMessages, 1);
}

Ref<IList> TfrmScheduleMessages::get_Messages() { return ScheduleMessages->get_DataList(); }

void TfrmScheduleMessages::set_Messages(const Ref<IList>& value) { ScheduleMessages->set_DataList(value); }

void TfrmScheduleMessages::Clear() { ScheduleMessages->set_DataList(nullptr); }

void TfrmScheduleMessages::ScheduleMessagesCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  const CString property = e->get_Cell()->get_Column()->get_PropertyName();
  if (CString::Equals(property, CString(u"Task"))) {
    const CObject value = e->get_Value();
    Ref<ITask> task = value.IsNull() ? nullptr : Query<ITask>(value.ToInterface());
    e->set_Value(CObject(task ? task->get_ID().ToString() : CString(u"")));
    e->set_FormattingApplied(true);
  } else if (CString::Equals(property, CString(u"Severity"))) {
    const CString name = e->get_Value().ToString();
    e->set_Value(CObject(name.GetLength() > SeverityPrefixLength ? name.Substring(SeverityPrefixLength) : name));
    e->set_FormattingApplied(true);
  }
}

}  // namespace zelqo
