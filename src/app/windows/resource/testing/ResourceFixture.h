// The resource editor's tests: the demo data in the local service started in-process, logged
// in with the demo login and loaded into a master data module, server pushes off; message
// boxes are recorded and answered OK; modal dialogs run through the test's runner.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/modules/TdmMaster.h"
#include "app/testing/DemoService.h"
#include "app/testing/SentUpdates.h"
#include "forms/services/MessageBox.h"
#include "forms/services/ModalRunner.h"
#include "remote/client/TRemoteData.h"

namespace zelqo::testing {

namespace demo {
// The demo space's master data (demo/seed.xml).
inline constexpr int64_t Standard = 30, StandardChristmas = 31;
inline constexpr int64_t Welder = 40, Certificate = 41, MaxThickness = 42;
inline constexpr int64_t Ann = 50, Bob = 51, Saw = 52;
}  // namespace demo

class ResourceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Service = StartDemoService();
    Remote = MakeRef<TRemoteData>(std::vector<std::string>{"zelqo", "/service-url", Service->Url()},
                                  MakeRef<TManualDispatcher>());
    SetRemoteData(Remote);
    const StoredLogin login = DemoLogin();
    ASSERT_TRUE(Remote->Login(login.Username, login.Password, false));
    Remote->ServerUpdates.set_Active(false);
    Master = MakeRef<TdmMaster>();
    SetDmMaster(Master);
    Master->LoadData();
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
    Master->DataModuleDestroy();
    Master = nullptr;
    SetDmMaster(nullptr);
    Remote->DataModuleDestroy();
    SetRemoteData(nullptr);
    Remote = nullptr;
    Service->Stop();
  }

  Ref<IS95Application> App() { return Master->Application(); }
  std::vector<std::vector<std::string>> Sent() const { return SentUpdates(*Service); }

  std::unique_ptr<service::TLocalService> Service;
  Ref<TRemoteData> Remote;
  Ref<TdmMaster> Master;
  std::vector<std::string> Boxes;
  // Answers the next modal dialog; none rejects it.
  ModalRunner Runner;

 private:
  MessageBoxPresenter PreviousBoxes;
  ModalRunner PreviousRunner;
};

}  // namespace zelqo::testing
