// The master-data editors' tests: the local service started in-process from
// testing/classes-seed.xml, the client logged in, the space loaded into a master data
// module, message boxes recorded and answered OK.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/testing/SentUpdates.h"
#include "app/testing/SpaceFixture.h"
#include "forms/services/MessageBox.h"

namespace zelqo::testing {

namespace classes {
// The IDs of testing/classes-seed.xml.
inline constexpr int64_t Millimetre = 10, Colour = 11;
inline constexpr int64_t Lathes = 30, Diameter = 31, Length = 32, Paint = 33, PaintColour = 34;
}  // namespace classes

class EditorFixture : public SpaceFixture {
 protected:
  void SetUp() override {
    SpaceFixture::SetUp();
    StopEventPolls();
    Master->LoadData();
    Previous_ = MessageBox::SetPresenter([this](const MessageBoxRequest& request) {
      // A plain box shows its text as the main instruction.
      Boxes.push_back((request.Text.IsNull() ? request.Caption : request.Text).ToUtf8());
      return DialogResult::OK;
    });
  }
  void TearDown() override {
    MessageBox::SetPresenter(Previous_);
    SpaceFixture::TearDown();
  }

  // What each "ApplyUpdates" request carried, as "Class State ID" lines.
  std::vector<std::vector<std::string>> Sent() const { return SentUpdates(*Service); }

  std::vector<std::string> Boxes;

 private:
  MessageBoxPresenter Previous_;
};

}  // namespace zelqo::testing
