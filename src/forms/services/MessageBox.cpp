/*
 * Builds a MessageBoxRequest from each Show or ShowError call and hands it to Present, which lets
 * an installed presenter answer or else runs a modal QMessageBox. CreateBox turns the request into
 * the widget, and Present turns the clicked button back into a DialogResult. The presenter is one
 * static shared by all calls, so it stays in force until SetPresenter replaces it.
 */
#include "forms/services/MessageBox.h"

#include <QApplication>
#include <QTextDocument>

namespace zelqo {

namespace {

MessageBoxPresenter& Presenter() {
  static MessageBoxPresenter presenter;
  return presenter;
}

struct ButtonPair {
  DialogResult Result;
  QMessageBox::StandardButton Button;
};

// Read in both directions: CreateBox looks up the button of a result, Present the result of a
// button. A result without a row here gets no button in the box.
constexpr ButtonPair ButtonPairs[] = {
    {DialogResult::OK, QMessageBox::Ok},         {DialogResult::Cancel, QMessageBox::Cancel},
    {DialogResult::Abort, QMessageBox::Abort},   {DialogResult::Retry, QMessageBox::Retry},
    {DialogResult::Ignore, QMessageBox::Ignore}, {DialogResult::Yes, QMessageBox::Yes},
    {DialogResult::No, QMessageBox::No},
};

QString ToQString(const CString& s) {
  return QString::fromUtf16(s.View().data(), static_cast<qsizetype>(s.View().size()));
}

CString ApplicationName() {
  std::u16string name = QCoreApplication::applicationName().toStdU16String();
  return CString(std::u16string_view(name));
}

DialogResult Present(const MessageBoxRequest& request) {
  if (const MessageBoxPresenter& presenter = Presenter()) return presenter(request);
  std::unique_ptr<QMessageBox> box = MessageBox::CreateBox(request);
  box->exec();
  QAbstractButton* clicked = box->clickedButton();
  // clickedButton is null when the box was closed without a button, for example by Escape with no
  // escape button. NoButton has no row in the table, so the answer is then None.
  QMessageBox::StandardButton button = clicked ? box->standardButton(clicked) : QMessageBox::NoButton;
  for (const ButtonPair& pair : ButtonPairs)
    if (pair.Button == button) return pair.Result;
  return DialogResult::None;
}

}  // namespace

std::vector<DialogResult> MessageBox::ButtonsOf(MessageBoxButtons buttons) {
  using R = DialogResult;
  switch (buttons) {
    case MessageBoxButtons::OK:
      return {R::OK};
    case MessageBoxButtons::OKCancel:
      return {R::OK, R::Cancel};
    case MessageBoxButtons::AbortRetryIgnore:
      return {R::Abort, R::Retry, R::Ignore};
    case MessageBoxButtons::YesNoCancel:
      return {R::Yes, R::No, R::Cancel};
    case MessageBoxButtons::YesNo:
      return {R::Yes, R::No};
    case MessageBoxButtons::RetryCancel:
      return {R::Retry, R::Cancel};
  }
  // Reached only by a value outside the enumeration; the box still gets a button.
  return {R::OK};
}

DialogResult MessageBox::Show(const CString& text) {
  MessageBoxRequest request;
  // Text stays empty, so CreateBox sets no informative text, and the icon keeps its Information
  // default.
  request.Title = ApplicationName();
  request.Caption = text;
  request.Buttons = {DialogResult::OK};
  return Present(request);
}

DialogResult MessageBox::ShowError(const CString& text) {
  MessageBoxRequest request;
  request.Icon = QMessageBox::Critical;
  request.Title = ApplicationName();
  request.Caption = text;
  request.Buttons = {DialogResult::OK};
  return Present(request);
}

DialogResult MessageBox::Show(const CString& text, const CString& caption, MessageBoxButtons buttons) {
  MessageBoxRequest request;
  request.Title = ApplicationName();
  // The caption does not become the window title: it goes into the box's main text, and text goes
  // below it.
  request.Caption = caption;
  request.Text = text;
  request.Buttons = ButtonsOf(buttons);
  return Present(request);
}

CString MessageBox::PlainText(const CString& text) {
  const QString value = ToQString(text);
  if (!Qt::mightBeRichText(value)) return text;
  // Escaping comes before the line breaks, or the inserted <br> would be escaped too. The <p>
  // makes Qt take the result for rich text and decode it again: "<b>" becomes "<p>&lt;b&gt;</p>"
  // and shows as "<b>". Show does not call this itself, so the caller must.
  const QString escaped = QStringLiteral("<p>") + value.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                          QStringLiteral("</p>");
  const std::u16string units = escaped.toStdU16String();
  return CString(std::u16string_view(units));
}

MessageBoxPresenter MessageBox::SetPresenter(MessageBoxPresenter presenter) {
  return std::exchange(Presenter(), std::move(presenter));
}

std::unique_ptr<QMessageBox> MessageBox::CreateBox(const MessageBoxRequest& request) {
  auto box = std::make_unique<QMessageBox>(QApplication::activeWindow());
  box->setIcon(request.Icon);
  box->setWindowTitle(ToQString(request.Title));
  box->setText(ToQString(request.Caption));
  if (!CString::IsNullOrEmpty(request.Text)) box->setInformativeText(ToQString(request.Text));
  // These are flags: they carry no order and a repeated result adds nothing, so Qt's own layout
  // decides where the buttons stand.
  QMessageBox::StandardButtons standard;
  for (DialogResult result : request.Buttons)
    for (const ButtonPair& pair : ButtonPairs)
      if (pair.Result == result) standard |= pair.Button;
  box->setStandardButtons(standard);
  return box;
}

}  // namespace zelqo
