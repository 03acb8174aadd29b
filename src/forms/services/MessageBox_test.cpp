/*
 * Tests message boxes without a modal loop. A ScriptedPresenter catches the request that Show
 * builds and gives a fixed answer, so the tests can check both what would be shown and what the
 * caller gets back. The last test goes past the presenter and inspects the box that CreateBox
 * makes, without showing it.
 */
#include "forms/services/MessageBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>

namespace zelqo {
namespace {

// Installs itself for its own lifetime and then puts the previous presenter back, so nested ones
// must end in reverse order. The lambda holds this, so the object must stay where it was built.
class ScriptedPresenter {
 public:
  explicit ScriptedPresenter(DialogResult answer) {
    Previous_ = MessageBox::SetPresenter([this, answer](const MessageBoxRequest& request) {
      // Copied, because the request is a local of Show and is gone by the time the test looks at
      // it.
      Seen = request;
      return answer;
    });
  }
  ~ScriptedPresenter() { MessageBox::SetPresenter(Previous_); }
  MessageBoxRequest Seen;

 private:
  MessageBoxPresenter Previous_;
};

TEST(MessageBox, YesNoAnswersWhatThePresenterChose) {
  for (DialogResult answer : {DialogResult::Yes, DialogResult::No}) {
    ScriptedPresenter presenter(answer);
    DialogResult result =
        MessageBox::Show(CString(u"Data has changed, save changes?"), CString(u"Data has changed"), MessageBoxButtons::YesNo);
    // Checks the numbers themselves, 6 for Yes and 7 for No, so that renumbering the enumeration
    // fails here.
    EXPECT_EQ(static_cast<int>(result), answer == DialogResult::Yes ? 6 : 7);
    EXPECT_EQ(presenter.Seen.Caption.View(), u"Data has changed");  // the main instruction
    EXPECT_EQ(presenter.Seen.Text.View(), u"Data has changed, save changes?");
    EXPECT_EQ(presenter.Seen.Icon, QMessageBox::Information);
    EXPECT_EQ(presenter.Seen.Buttons, (std::vector<DialogResult>{DialogResult::Yes, DialogResult::No}));
  }
}

TEST(MessageBox, TheShortFormShowsTheTextUnderTheApplicationNameWithOK) {
  ScriptedPresenter presenter(DialogResult::OK);
  EXPECT_EQ(MessageBox::Show(CString(u"Saved.")), DialogResult::OK);
  EXPECT_EQ(presenter.Seen.Caption.View(), u"Saved.");
  // Compared with whatever name the test program has, so no fixed title is needed.
  EXPECT_EQ(presenter.Seen.Title.ToUtf8(), QCoreApplication::applicationName().toStdString());
  EXPECT_EQ(presenter.Seen.Buttons, std::vector<DialogResult>{DialogResult::OK});
}

TEST(MessageBox, ButtonSetsAndTheBoxTheyMake) {
  using R = DialogResult;
  struct Case {
    MessageBoxButtons buttons;
    std::vector<R> expected;
  } cases[] = {
      {MessageBoxButtons::OK, {R::OK}},
      {MessageBoxButtons::OKCancel, {R::OK, R::Cancel}},
      {MessageBoxButtons::AbortRetryIgnore, {R::Abort, R::Retry, R::Ignore}},
      {MessageBoxButtons::YesNoCancel, {R::Yes, R::No, R::Cancel}},
      {MessageBoxButtons::YesNo, {R::Yes, R::No}},
      {MessageBoxButtons::RetryCancel, {R::Retry, R::Cancel}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageBox::ButtonsOf(c.buttons), c.expected);
    MessageBoxRequest request;
    request.Caption = CString(u"Caption");
    request.Text = CString(u"Text");
    request.Buttons = c.expected;
    auto box = MessageBox::CreateBox(request);
    // Only the count is checked; a result missing from the button table would make it fall short.
    EXPECT_EQ(box->buttons().size(), static_cast<qsizetype>(c.expected.size()));
    EXPECT_EQ(box->text(), QString("Caption"));
    EXPECT_EQ(box->informativeText(), QString("Text"));
  }
}

}  // namespace
}  // namespace zelqo
