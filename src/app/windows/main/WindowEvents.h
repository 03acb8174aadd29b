// The messages and small interfaces by which the main window and its children talk: the
// active-window broadcast, and what a project window and the desktop window answer.
//
//   ActiveWindowChangedEvent event(projectWindow);
//   QCoreApplication::sendEvent(form, &event);       // what BroadcastActiveWindowChanged does
//
// GUI thread only.
#pragma once

#include <QEvent>

#include "framework/system/CObject.h"

class QWidget;

namespace zelqo {

// Sent synchronously to every form when a project window becomes active; the event type is
// the message number the tool windows know (WM_USER + 1).
class ActiveWindowChangedEvent : public QEvent {
 public:
  static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(1025);

  explicit ActiveWindowChangedEvent(QWidget* window) : QEvent(EventType), Window_(window) {}
  // The newly active window.
  QWidget* Window() const noexcept { return Window_; }

 private:
  QWidget* Window_;
};

// A main-window child that shows one project.
class IProjectWindow {
 public:
  virtual ~IProjectWindow() = default;
  // The ID of the project shown.
  virtual CObject ProjectID() const = 0;
  // Work typed or made in the window that its project has not yet saved.
  virtual bool HasUnsavedChanges() { return false; }
  // Ends the edits open in the window, so that what the planner typed is recorded.
  virtual void PostOpenEdits() {}
  // Another user deleted the project: the window's next close drops what is unsaved without
  // asking, since nothing is left to save it onto.
  virtual void ProjectDeleted() {}
  // Its project's save is under way (what the service answers belongs to this window).
  virtual bool IsSaving() { return false; }
};

// The main-window child that is the desktop (one per program).
class IDesktopWindow {
 public:
  virtual ~IDesktopWindow() = default;
};

}  // namespace zelqo
