/*
 * Runs the offer to install the running program: InstallCheck decides whether the dialog appears,
 * and the dialog does the rest when it closes. Both buttons end in done(), which calls Install()
 * after an acceptance, reports the outcome in a box and stores the "do not perform this check"
 * choice. Install() copies the settings file, then the program, then writes the ticked launchers,
 * and stops at the first failure with a text naming the file. The settings record the install as
 * its last step, so InstallCheck offers it again at a later close if an earlier step failed.
 */
#include "app/windows/TfrmInstall.h"

#include <sys/stat.h>

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextEdit>
#include <fstream>
#include <system_error>

#include "app/startup/CommandSwitches.h"
#include "app/windows/internal/FormControls.h"
#include "drawing/internal/QtText.h"
#include "forms/services/ModalRunner.h"
#include "remote/ProductName.h"
#include "remote/UserPrompt.h"
#include "remote/settings/TSettings.h"

namespace zelqo {

namespace {

using internal::FromQString;
using internal::ToQString;

// What the launchers' comment says after the product's name.
constexpr const char* ProductDescription = " - online project scheduling";

std::filesystem::path PathOf(const QString& text) { return std::filesystem::path(text.toStdString()); }

// A failure that names the file.
CString Failure(const std::filesystem::path& file, const std::string& reason) {
  return CString(Utf8ToUtf16("Could not write '" + file.string() + "': " + reason));
}

// One Exec argument as the desktop-entry format quotes it: inside double quotes '"', '`', '$'
// and '\' are escaped with '\', then every '\' is doubled for the string value, and '%' is
// written "%%".
std::string QuotedExec(const std::string& path) {
  // Worked cases: /opt/a$b becomes "/opt/a\\$b" with two backslashes, a single backslash becomes
  // four, and /opt/100% becomes "/opt/100%%". The backslashes here are doubled once more by C++,
  // so "\\\\" adds two characters and "\\\\\\" adds three ahead of the character itself.
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$') quoted += "\\\\";
    if (c == '\\') quoted += "\\\\\\";
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return quoted + "\"";
}

// Writes one launcher and returns nullopt on success, or the text of the failure. The product's
// name gives the file its name, so Zarn becomes Zarn.desktop in the folder, and a launcher already
// there under that name is replaced.
std::optional<CString> WriteLauncher(const std::filesystem::path& folder, const std::filesystem::path& program,
                                     const std::filesystem::path& workingFolder, std::filesystem::perms mode) {
  const std::string name = ProductName().ToUtf8();
  const std::filesystem::path file = folder / (name + ".desktop");
  std::error_code error;
  // An error here is not looked at on its own: if the folder is still absent, opening the file
  // below fails and the failure then names the launcher.
  std::filesystem::create_directories(folder, error);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "[Desktop Entry]\nType=Application\nName=" << name << "\nComment=" << name << ProductDescription
        << "\nExec=" << QuotedExec(program.string()) << "\nPath=" << workingFolder.string() << "\nTerminal=false\n";
    // Closing flushes the buffered text, so a write that fails only at that point, as on a full
    // disk, still sets the stream's state before it is tested.
    out.close();
    if (!out) return Failure(file, "the file could not be written");
  }
  std::filesystem::permissions(file, mode, error);
  if (error) return Failure(file, error.message());
  return std::nullopt;
}

}  // namespace

// If the link cannot be read, Executable stays an empty path. Nothing fails here; the copy in
// Install() then does, and reports it.
InstallPlaces InstallPlaces::ForProcess() {
  std::error_code ignored;
  return {std::filesystem::read_symlink("/proc/self/exe", ignored),
          PathOf(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)),
          PathOf(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation))};
}

TfrmInstall::TfrmInstall(TSettings& settings, InstallPlaces places, QWidget* parent)
    : TAppForm(parent), Settings_(settings), Places_(std::move(places)) {
  setObjectName(QStringLiteral("frmInstall"));
  setWindowTitle(QStringLiteral("Install"));
  setFixedSize(430, 290);
  internal::UseWhiteBackground(*this);

  const QString product = ToQString(ProductName());
  Memo1 = new QTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(16, 12, 398, 62);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // QString::arg replaces both %1 markers with the product's name in one call.
  Memo1->setPlainText(QStringLiteral("You appear to be running %1 directly from our website. \n"
                                     "Do you want %1 to be installed on your computer so that \n"
                                     "you can run it without downloading the next time?")
                          .arg(product));
  // Centred lines, as the design shows them.
  for (QTextBlock block = Memo1->document()->begin(); block.isValid(); block = block.next()) {
    // Alignment belongs to a text block, and the two line breaks in the text make three blocks, so
    // each is set in turn. This has to follow setPlainText, which replaces the blocks.
    QTextCursor cursor(block);
    QTextBlockFormat format = cursor.blockFormat();
    format.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(format);
  }
  internal::NewLabel(this, "Installation directory", QRect(16, 86, 398, 17));
  edInstallDir = new QLineEdit(this);
  edInstallDir->setObjectName(QStringLiteral("edInstallDir"));
  edInstallDir->setGeometry(16, 106, 364, 23);
  edInstallDir->setText(QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
  btnSelectDirectory = internal::NewButton(this, "btnSelectDirectory", "...", QRect(386, 105, 28, 25));
  // Each row ties a member pointer to its object name, caption and initial state, so the loop can
  // create the box and store it in the member. The order of the rows is the order on the form from
  // top to bottom.
  const struct {
    QCheckBox** box;
    const char* name;
    const char* text;
    bool checked;
  } boxes[] = {{&chkDesktop, "chkDesktop", "Add a shortcut to my Desktop", true},
               {&chkQuickLaunch, "chkQuickLaunch", "Add a shortcut to my Quick Launch menu", true},
               {&chkStartMenu, "chkStartMenu", "Add a shortcut to my Start menu", false},
               {&SkipInstallCheck, "SkipInstallCheck", "Next time, do not perform this check", false}};
  int y = 140;
  for (const auto& b : boxes) {
    *b.box = new QCheckBox(QString::fromUtf8(b.text), this);
    (*b.box)->setObjectName(QString::fromUtf8(b.name));
    (*b.box)->setChecked(b.checked);
    (*b.box)->setGeometry(16, y, 398, 19);
    y += 24;
  }
  // The loop placed the boxes at 140, 164, 188 and 212 and left y at 236, so this moves the last
  // one from 212 to 240, apart from the three shortcut boxes.
  SkipInstallCheck->move(16, y + 4);
  Button1 = internal::NewButton(this, "Button1", "&Install", QRect(258, 256, 75, 25));
  Button1->setDefault(true);
  Button2 = internal::NewButton(this, "Button2", "&Skip", QRect(339, 256, 75, 25));
  // accept() and reject() both go through the virtual done(), which is why the install itself is
  // not connected to the button.
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnSelectDirectory, &QPushButton::clicked, this, [this] { SelectDirectory(); });
  // The dialog's middle is put on the middle of the parent's window: for 430 by 290,
  // rect().center() is (214, 144). InstallCheck passes no parent, so its dialog is not moved here.
  if (parent) move(parent->window()->geometry().center() - rect().center());
}

// Picks a folder by way of a save dialog with the product's name filled in. Only the folder part
// of the answer counts: choosing /home/u/apps/Zarn puts /home/u/apps/ in the box. A cancel, or a
// folder that does not exist, leaves the box as it was.
void TfrmInstall::SelectDirectory() {
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setDirectory(edInstallDir->text());
  dialog.selectFile(ToQString(ProductName()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString folder = QFileInfo(dialog.selectedFiles().front()).absolutePath();
  if (!QFileInfo(folder).isDir()) return;  // the path must exist
  edInstallDir->setText(folder + QLatin1Char('/'));
}

// Files copied or written before a failing step stay in place; there is no rollback. A later
// attempt keeps the settings file it finds in the folder and overwrites the program and the
// launchers.
std::optional<CString> TfrmInstall::Install() {
  QString text = edInstallDir->text().trimmed();
  // The launchers' Path and the recorded InstallDir both carry this final slash: "/home/u/apps"
  // and "/home/u/apps/" give the same result.
  if (!text.endsWith(QLatin1Char('/'))) text += QLatin1Char('/');
  const std::filesystem::path folder = PathOf(text);
  std::error_code error;
  // The settings file goes along unless the folder has one: the installed program's
  // launchers start it in that folder, where it reads its settings.
  const std::filesystem::path settingsFile = PathOf(ToQString(Settings_.SetupFile()));
  const std::filesystem::path settingsCopy = folder / settingsFile.filename();
  if (!std::filesystem::exists(settingsCopy, error) && std::filesystem::exists(settingsFile, error)) {
    std::filesystem::copy_file(settingsFile, settingsCopy, error);
    if (error) return Failure(settingsCopy, error.message());
    std::filesystem::permissions(settingsCopy, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 error);
  }
  const std::filesystem::path program = folder / ProductName().ToUtf8();
  // An earlier copy of the program is replaced. When the target is the very file that is running,
  // copy_file reports an error instead of copying it onto itself.
  std::filesystem::copy_file(Places_.Executable, program, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return Failure(program, error.message());
  using std::filesystem::perms;
  // Mode 0755 whatever the source file had: the owner may write it, and everybody may read and run
  // it.
  std::filesystem::permissions(program, perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
                                            perms::others_exec, error);
  if (error) return Failure(program, error.message());
  // The desktop launcher gets 0755 because many desktop environments start a launcher lying on the
  // desktop only if it is executable. The menu's entry is merely read, so 0644 is enough for it.
  const perms launcherMode = perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
                             perms::others_exec;
  if (chkDesktop->isChecked())
    if (auto failure = WriteLauncher(Places_.DesktopFolder, program, folder, launcherMode)) return failure;
  // Linux has no quick-launch bar: that box asks for the applications menu's entry too.
  if (chkStartMenu->isChecked() || chkQuickLaunch->isChecked())
    if (auto failure = WriteLauncher(Places_.ApplicationsFolder, program, folder,
                                     perms::owner_read | perms::owner_write | perms::group_read | perms::others_read))
      return failure;
  // These come last on purpose: InstallCompleted stops further offers, so it may be set only once
  // the copies and the ticked launchers have succeeded.
  Settings_.SetString(SettingIndex::InstallDir, FromQString(text));
  Settings_.SetBoolean(SettingIndex::InstallCompleted, true);
  return std::nullopt;
}

// Every way of closing that Qt turns into accept() or reject(), Escape included, arrives here. A
// failed install is shown and the dialog still closes; the user gets another chance at the next
// offer, not in this dialog.
void TfrmInstall::done(int result) {
  if (result == QDialog::Accepted) {
    if (std::optional<CString> failure = Install()) UserPrompt()->Show(*failure);
    else UserPrompt()->Show(CString::Format(CString(u"{0} was successfully installed"), CObject(ProductName())));
  }
  // Applies to Install and Skip alike, and even after a failed install. An unticked box writes
  // nothing, so it never clears a stored choice.
  if (SkipInstallCheck->isChecked()) Settings_.SetBoolean(SettingIndex::SkipInstallCheck, true);
  TAppForm::done(result);
}

// The dialog's result is not needed, since done() has already installed and saved by the time the
// dialog returns. Hooks replace the places and the modal run separately, and whatever is not given
// falls back to the real process and RunModal.
void TfrmInstall::InstallCheck(TSettings& settings, const Hooks& hooks) {
  if (ProcessSwitches().ClickOnce) return;
  if (settings.SkipInstallCheck() || settings.InstallCompleted()) return;
  TfrmInstall dialog(settings, hooks.Places ? *hooks.Places : InstallPlaces::ForProcess());
  if (hooks.RunDialog) hooks.RunDialog(dialog);
  else RunModal(dialog);
}

}  // namespace zelqo
