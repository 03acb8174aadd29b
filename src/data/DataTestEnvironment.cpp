// The data layer's tests compare text in a fixed culture, never the machine's.
#include <gtest/gtest.h>

#include "platform/CultureCompare.h"

namespace {

class FixedCultureEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { zelqo::platform::SetCurrentCultureCompare(zelqo::platform::MakeIcuCultureCompare("en_US")); }
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new FixedCultureEnvironment);

}  // namespace
