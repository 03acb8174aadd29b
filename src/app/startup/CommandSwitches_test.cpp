#include "app/startup/CommandSwitches.h"

#include <gtest/gtest.h>

namespace zelqo {
namespace {

struct SwitchCase {
  std::vector<std::string> Arguments;
  bool Reschedule;
  bool ClickOnce;
};

class CommandSwitchScan : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(CommandSwitchScan, FindsWholeSwitchesInAnyCase) {
  const CommandSwitches switches = ScanCommandSwitches(GetParam().Arguments);
  EXPECT_EQ(switches.Reschedule, GetParam().Reschedule);
  EXPECT_EQ(switches.ClickOnce, GetParam().ClickOnce);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandSwitchScan,
    ::testing::Values(SwitchCase{{"zelqo"}, false, false},
                      SwitchCase{{"zelqo", "/ReSchedule"}, true, false},
                      SwitchCase{{"zelqo", "/reschedulex"}, false, false},
                      SwitchCase{{"zelqo", "reschedule"}, false, false},
                      // Both: the entry runs the unattended run, which never looks at "/clickonce".
                      SwitchCase{{"zelqo", "/clickonce", "/RESCHEDULE"}, true, true},
                      SwitchCase{{"zelqo", "/CLICKONCE"}, false, true},
                      // The program path is scanned too.
                      SwitchCase{{"/reschedule"}, true, false},
                      // "/service-url" and its address are the service client's.
                      SwitchCase{{"zelqo", "/service-url", "/reschedule"}, true, false},
                      SwitchCase{{}, false, false}));

}  // namespace
}  // namespace zelqo
