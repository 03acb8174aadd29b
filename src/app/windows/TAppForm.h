// TAppForm: the base of every window and dialog of the application. It keeps the process-
// wide list of the forms alive, in the order they were made (the list the main window
// broadcasts over), loads the header pictures when the form is first shown or polished,
// keeps its drop-down lists from growing past a set width with their items, and gives a form
// whose design says so the background colour of the application style.
//
//   class TfrmSomething : public TAppForm {
//     TfrmSomething(QWidget* owner) : TAppForm(owner) { ...controls...; UseApplicationBackground(); }
//   };
//
// Forms are QDialogs: modal ones run through RunModal (ModalRunner.h), tool windows take
// Qt::Tool. GUI thread only.
#pragma once

#include <vector>

#include <QDialog>
#include <QFont>

namespace zelqo {

class TAppForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAppForm(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~TAppForm() override;

  // Every form alive, in creation order: the forms and the windows that joined the list.
  static std::vector<QWidget*> Forms();
  // A window that is no TAppForm (the main window) joins the list at its creation and
  // leaves it when it is freed.
  static void JoinFormList(QWidget* window);
  static void LeaveFormList(QWidget* window);

  // Sends the active-window change (ActiveWindowChangedEvent with window), synchronously, to
  // every form in the list, in order.
  static void BroadcastActiveWindowChanged(QWidget* window);

  // A font the designs name ("Tahoma", "Segoe UI"), asked for by name; where the platform
  // has no such family it falls back to its sans-serif.
  static QFont NamedFont(const QString& family, int pointSize);

 protected:
  // The window colour := the background colour of the application style.
  void UseApplicationBackground();
  // The form, while a window of its own, tells every form when it is activated, as a project
  // window does: the tool windows that follow the active project leave it.
  void AnnounceActivation() noexcept { AnnouncesActivation_ = true; }
  bool event(QEvent* e) override;

 private:
  // Every drop-down list of the form grows with its items only up to a set width.
  void KeepListsNarrow();

  bool AnnouncesActivation_ = false;
};

}  // namespace zelqo
