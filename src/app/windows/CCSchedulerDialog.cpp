#include "app/windows/CCSchedulerDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/windows/internal/FormControls.h"
#include "forms/services/ModalRunner.h"
#include "remote/UserPrompt.h"

namespace zelqo {

namespace {

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* text, int y) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  box->setObjectName(QString::fromUtf8(name));
  box->setGeometry(16, y, 140, 17);
  box->setChecked(true);
  return box;
}

}  // namespace

TfrmRunCCScheduler::TfrmRunCCScheduler(QWidget* owner) : TAppForm(owner) {
  setObjectName(QStringLiteral("frmRunCCScheduler"));
  setWindowTitle(QStringLiteral("Critical Chain Project Management"));
  setFixedSize(343, 164);

  GroupBox1 = new QGroupBox(QStringLiteral("Automatically insert buffers"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 8, 327, 113);
  ResourceBuffers = CheckBox(GroupBox1, "ResourceBuffers", "Resource buffers", 24);
  FeedingBuffers = CheckBox(GroupBox1, "FeedingBuffers", "Feeding buffers", 48);
  ProjectBuffers = CheckBox(GroupBox1, "ProjectBuffers", "Project buffer", 72);
  Label1 = new QLabel(QStringLiteral("Remove selected buffers from the project:"), GroupBox1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(168, 24, 150, 30);
  Label1->setWordWrap(true);
  Label2 = new QLabel(QStringLiteral("(locked buffers will not be affected)"), GroupBox1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(168, 56, 150, 30);
  Label2->setWordWrap(true);
  Button2 = internal::NewButton(GroupBox1, "Button2", "Clear", QRect(168, 84, 75, 23));
  Button2->setToolTip(QStringLiteral("Remove buffers "));

  Button1 = internal::NewButton(this, "Button1", "Run", QRect(179, 131, 75, 25));
  Button1->setDefault(true);
  Button3 = internal::NewButton(this, "Button3", "Close", QRect(260, 131, 75, 25));

  connect(Button1, &QPushButton::clicked, this, [this] { done(PromptResult::OK); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(PromptResult::Yes); });
  connect(Button3, &QPushButton::clicked, this, [this] { done(PromptResult::Cancel); });
  UseApplicationBackground();
}

int32_t TfrmRunCCScheduler::Run(CriticalChainBuffers& buffers) {
  ResourceBuffers->setChecked(buffers.ResourceBuffers);
  FeedingBuffers->setChecked(buffers.FeedingBuffers);
  ProjectBuffers->setChecked(buffers.ProjectBuffers);
  const int32_t result = RunModal(*this);
  buffers.ResourceBuffers = ResourceBuffers->isChecked();
  buffers.FeedingBuffers = FeedingBuffers->isChecked();
  buffers.ProjectBuffers = ProjectBuffers->isChecked();
  return result;
}

int32_t TfrmRunCCScheduler::SelectedBufferTypes() const {
  return (ResourceBuffers->isChecked() ? 1 : 0) | (FeedingBuffers->isChecked() ? 2 : 0) |
         (ProjectBuffers->isChecked() ? 4 : 0);
}

void TfrmRunCCScheduler::SetSelectedBufferTypes(int32_t mask) {
  ResourceBuffers->setChecked((mask & 1) != 0);
  FeedingBuffers->setChecked((mask & 2) != 0);
  ProjectBuffers->setChecked((mask & 4) != 0);
}

void TfrmRunCCScheduler::showEvent(QShowEvent* event) {
  // Centred on the owner's window, as the design places it.
  if (QWidget* owner = parentWidget()) move(owner->window()->geometry().center() - rect().center());
  TAppForm::showEvent(event);
}

}  // namespace zelqo
