// The resource editor's tests: the demo space (DemoSpaceFixture); message boxes are recorded
// and answered OK; modal dialogs run through the test's runner.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/testing/DemoSpaceFixture.h"
#include "app/testing/SentUpdates.h"
#include "forms/services/MessageBox.h"
#include "forms/services/ModalRunner.h"

namespace zelqo::testing {

namespace demo {
// The demo space's master data (demo/seed.xml).
inline constexpr int64_t Standard = 30, StandardChristmas = 31;
inline constexpr int64_t Welder = 40, Certificate = 41, MaxThickness = 42;
inline constexpr int64_t Ann = 50, Bob = 51, Saw = 52;
}  // namespace demo

class ResourceFixture : public DemoSpaceFixture {
 protected:
  void SetUp() override {
    DemoSpaceFixture::SetUp();
    if (HasFatalFailure()) return;
    PreviousBoxes = MessageBox::SetPresenter([this](const MessageBoxRequest& request) {
      // A plain box carries its text as the caption.
      Boxes.push_back((request.Text.IsNull() ? request.Caption : request.Text).ToUtf8());
      return DialogResult::OK;
    });
    PreviousRunner = SetModalRunner([this](QDialog& dialog) { return Runner ? Runner(dialog) : int{QDialog::Rejected}; });
  }
  void TearDown() override {
    SetModalRunner(PreviousRunner);
    MessageBox::SetPresenter(PreviousBoxes);
    DemoSpaceFixture::TearDown();
  }

  Ref<IS95Application> App() { return Master->Application(); }
  std::vector<std::vector<std::string>> Sent() const { return SentUpdates(*Service); }

  std::vector<std::string> Boxes;
  // Answers the next modal dialog; none rejects it.
  ModalRunner Runner;

 private:
  MessageBoxPresenter PreviousBoxes;
  ModalRunner PreviousRunner;
};

}  // namespace zelqo::testing
