/*
 * Shows the messages of a scheduling run in a read-only grid and lets the planner read, copy and
 * dismiss them. The grid holds the list: binding, reading back and clearing all go through its
 * DataList, so the window keeps no second reference that could fall out of step. The grid asks the
 * formatting handler for a cell's text, and the clipboard line is built from the cells' display
 * texts. A list has to be bound before the window is fitted, since the fit measures the bound
 * rows.
 */
#include "app/windows/project/TfrmScheduleMessages.h"

#include <QClipboard>
#include <QDockWidget>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

#include "app/windows/ApplicationLook.h"
#include "app/windows/internal/FormControls.h"
#include "app/windows/internal/ReadOnlyGrid.h"
#include "drawing/internal/QtText.h"
#include "forms/CControl.h"
#include "forms/ControlTypes.h"
#include "forms/KeyCodes.h"
#include "grid/TTreeControl.h"
#include "grid/TreeEventArgs.h"
#include "grid/column/TTreeColumn.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

namespace {

// "Severity_Warning": the member name starts at its tenth character.
constexpr int32_t SeverityPrefixLength = 9;

// The rows measured for the window's width: a run over a large project may raise a message
// per task, and the messages of one run are alike in length.
constexpr int32_t MeasuredRows = 500;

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
  // The Message column follows the window's width: a wider window shows more of a message.
  TreeOptions options = ScheduleMessages->get_Options();
  options.Include(TreeOption_LastColumnFills);
  ScheduleMessages->set_Options(options);
  internal::AddReadOnlyColumn(ScheduleMessages, u"Task", u"Task");
  internal::AddReadOnlyColumn(ScheduleMessages, u"Severity", u"Severity");
  internal::AddReadOnlyColumn(ScheduleMessages, u"Resource", u"Resource");
  internal::AddReadOnlyColumn(ScheduleMessages, u"Message", u"MessageText");
  ScheduleMessages->set_KeyDown(KeyEventHandler::Of<&TfrmScheduleMessages::ScheduleMessagesKeyDown>(this));
  ScheduleMessages->set_CellFormatting(
      CellFormattingEvent::Of<&TfrmScheduleMessages::ScheduleMessagesCellFormatting>(this));
  layout->addWidget(ScheduleMessages, 1);
  // Tool tip events arrive at the viewport, the scroll area's inner widget, so the filter has to
  // sit there and not on the grid.
  ScheduleMessages->viewport()->installEventFilter(this);
}

Ref<IList> TfrmScheduleMessages::get_Messages() { return ScheduleMessages->get_DataList(); }

void TfrmScheduleMessages::set_Messages(const Ref<IList>& value) { ScheduleMessages->set_DataList(value); }

void TfrmScheduleMessages::Clear() { ScheduleMessages->set_DataList(nullptr); }

// Sums the measured column widths, adds the scroll bar, the grid's frame and the layout margins,
// and grows the window by what is missing. With 700 pixels needed and a width of 466 it grows by
// 234. Without a row list or a layout there is nothing to measure and the size stays.
void TfrmScheduleMessages::FitToMessages() {
  ScheduleMessages->Initialize();
  Ref<ITreeRowList> rows = ScheduleMessages->get_View();
  Ref<ITreeLayout> columnLayout = ScheduleMessages->get_Layout();
  if (!rows || !columnLayout) return;
  // A row's cells, and so its widths, are made when it is first shown: measure them now, the
  // Message column as wide as its texts rather than as the window.
  const int32_t filled = columnLayout->get_FillWidth();
  columnLayout->set_FillWidth(0);
  // get_Cells is called for its effect alone. Rows after the 500th are not measured, so a longer
  // text there can still be cut.
  for (int32_t i = 0; i < std::min(rows->Count(), MeasuredRows); ++i) rows->get_Row(i)->get_Cells();
  int columns = 0;
  for (int32_t i = 0; i < columnLayout->get_Columns()->Count(); ++i)
    columns += columnLayout->get_Columns()->get_Item_layoutColumn(i)->get_Width();
  // Put back before the returns below, or the Message column would stop following the window's
  // width.
  columnLayout->set_FillWidth(filled);
  const QMargins margins = layout()->contentsMargins();
  const int needed = columns + ScheduleMessages->verticalScrollBar()->sizeHint().width() +
                     2 * ScheduleMessages->frameWidth() + margins.left() + margins.right();
  QWidget* frame = window();
  // Docked, the window takes the width its site gives it.
  if (frame != this && !(qobject_cast<QDockWidget*>(frame) && frame->isWindow())) return;
  const QScreen* where = frame->screen();
  // The screen limits the whole frame, so the part outside this form comes off first: 1920
  // available less 16 of borders leaves 1904. With no screen known, nothing limits the width.
  const int widest = where ? where->availableGeometry().width() - (frame->frameGeometry().width() - width()) : needed;
  const int grow = std::min(needed, widest) - width();
  if (grow <= 0) return;
  // Adding the difference, rather than setting the needed width, keeps whatever a dock adds around
  // the form.
  frame->resize(frame->width() + grow, frame->height());
}

// Rewrites the Task and Severity values only; Resource and Message cells leave here untouched.
void TfrmScheduleMessages::ScheduleMessagesCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  const CString property = e->get_Cell()->get_Column()->get_PropertyName();
  if (CString::Equals(property, CString(u"Task"))) {
    const CObject value = e->get_Value();
    // A message may belong to no task; its cell is then blank.
    Ref<ITask> task = value.IsNull() ? nullptr : Query<ITask>(value.ToInterface());
    e->set_Value(CObject(task ? task->get_ID().ToString() : CString(u"")));
    e->set_FormattingApplied(true);
  } else if (CString::Equals(property, CString(u"Severity"))) {
    const CString name = e->get_Value().ToString();
    // Severity_Warning has 16 characters, so the cut at 9 leaves Warning. A name of nine
    // characters or fewer is shown whole.
    e->set_Value(CObject(name.GetLength() > SeverityPrefixLength ? name.Substring(SeverityPrefixLength) : name));
    e->set_FormattingApplied(true);
  }
}

bool TfrmScheduleMessages::eventFilter(QObject* watched, QEvent* e) {
  if (watched != ScheduleMessages->viewport() || e->type() != QEvent::ToolTip) return TAppForm::eventFilter(watched, e);
  auto* help = static_cast<QHelpEvent*>(e);
  // Only the height counts, so the tip is the same over each column of a row.
  Ref<ITreeRow> row = ScheduleMessages->RowAtY(help->pos().y());
  Ref<IScheduleMessage> message = row ? Query<IScheduleMessage>(row->get_DataItem().ToInterface()) : nullptr;
  if (message)
    QToolTip::showText(help->globalPos(), internal::ToQString(message->get_MessageText()),
                       ScheduleMessages->viewport());
  else
    QToolTip::hideText();
  // The event ends here, also where no message was hit and an open tip was hidden.
  return true;
}

// Joins the cells' display texts with tabs. A cell without text still adds an empty field, which
// keeps the columns aligned: task 17, Severity_Fatal and no resource give 17, Fatal, an empty
// field and the message.
void TfrmScheduleMessages::CopyCurrentMessage() {
  Ref<ITreeRowList> rows = ScheduleMessages->get_View();
  const int32_t current = ScheduleMessages->get_Current();
  // Without a valid current row the clipboard keeps what it had.
  if (!rows || current < 0 || current >= rows->Count()) return;
  Ref<ITreeCellList> cells = rows->get_Row(current)->get_Cells();
  QStringList texts;
  for (int32_t i = 0; i < cells->Count(); ++i) {
    Ref<ITreeCell> cell = cells->get_Item_cell(i);
    if (!cell) continue;
    Ref<ICellContentList> parts = cell->get_Content();
    QString text;
    for (int32_t j = 0; j < parts->Count(); ++j)
      if (Ref<ICellData> data = Query<ICellData>(parts->get_Item(j).ToInterface()))
        text = internal::ToQString(data->get_DisplayText());
    texts.append(text);
  }
  QGuiApplication::clipboard()->setText(texts.join(QLatin1Char('\t')));
}

void TfrmScheduleMessages::ScheduleMessagesKeyDown(TObject*, KeyEventArgs* e) {
  // The modifiers are compared for equality, so Ctrl+Shift+C does not copy.
  if (e->KeyCode == 'C' && CControl::ModifierKeys() == Keys_Control) {
    e->SetHandled(true);
    CopyCurrentMessage();
    return;
  }
  // Other keys, and Escape with Alt held, stay unhandled.
  if (e->KeyCode != VK_ESCAPE || e->Alt()) return;
  e->SetHandled(true);
  // In a project window it lives in a dock of its own: the dock goes, as its close button does.
  if (auto* dock = qobject_cast<QDockWidget*>(parentWidget()))
    dock->close();
  else
    close();
}

}  // namespace zelqo
