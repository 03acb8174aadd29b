#include "app/windows/TAppForm.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <algorithm>
#include <mutex>

#include <QCoreApplication>
#include <QEvent>
#include <QPalette>

#include "app/windows/ApplicationLook.h"
#include "app/windows/HeaderImages.h"
#include "app/windows/internal/NarrowDropDown.h"
#include "app/windows/main/WindowEvents.h"

namespace zelqo {

namespace {

// The screen's form list: forms are made and freed on the GUI thread, but any thread may
// take a copy of the list.
std::mutex FormsLock_;
std::vector<QWidget*>& FormList() {
  static std::vector<QWidget*> forms;
  return forms;
}

}  // namespace

TAppForm::TAppForm(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) { JoinFormList(this); }

TAppForm::~TAppForm() { LeaveFormList(this); }

void TAppForm::JoinFormList(QWidget* window) {
  std::lock_guard guard(FormsLock_);
  FormList().push_back(window);
}

void TAppForm::BroadcastActiveWindowChanged(QWidget* window) {
  for (QWidget* form : Forms()) {
    ActiveWindowChangedEvent event(window);
    QCoreApplication::sendEvent(form, &event);
  }
}

void TAppForm::LeaveFormList(QWidget* window) {
  std::lock_guard guard(FormsLock_);
  std::vector<QWidget*>& forms = FormList();
  forms.erase(std::remove(forms.begin(), forms.end(), window), forms.end());
}

std::vector<QWidget*> TAppForm::Forms() {
  std::lock_guard guard(FormsLock_);
  return FormList();
}

QFont TAppForm::NamedFont(const QString& family, int pointSize) {
  QFont font(family, pointSize);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

void TAppForm::KeepListsNarrow() {
  // A list sized to its longest item would make the form as wide as a planner's longest name
  // (5,000 characters made a dialog 32,767 pixels wide): a list that its layout sizes grows
  // with its items at most to this width, and shows a longer item shortened.
  constexpr int WidestList = 320;
  // Its drop-down opens at most this wide (it opened as wide as the screen), a shortened item
  // whole in its tool tip.
  constexpr int WidestDropDown = 480;
  for (QComboBox* list : findChildren<QComboBox*>()) {
    internal::KeepDropDownNarrow(*list, WidestDropDown);
    if (list->maximumWidth() >= WidestList) list->setMaximumWidth(WidestList);
  }
}

void TAppForm::UseApplicationBackground() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, BackgroundColorOf(ApplicationLook::Instance().ApplicationStyle()));
  setPalette(palette);
  setAutoFillBackground(true);
}

bool TAppForm::event(QEvent* e) {
  // Polish comes once, after the form's controls are made and before it is first shown.
  if (e->type() == QEvent::Polish) {
    LoadHeaderImages(this);
    KeepListsNarrow();
  }
  // A child form (an MDI child) hears of its window's activation too: only a window speaks.
  if (e->type() == QEvent::WindowActivate && AnnouncesActivation_ && isWindow()) BroadcastActiveWindowChanged(this);
  return QDialog::event(e);
}

}  // namespace zelqo
