// The crash reporter's box for an unexpected error, with a report address set (so "Send
// report" shows).
#include <memory>
#include <stdexcept>

#include "ScreenCatalog.h"
#include "app/crash/CrashReport.h"
#include "app/windows/TfrmCrashReport.h"

namespace zelqo::screens {

static void AddCrashReportScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"crash_report", [] {
                       const std::exception_ptr error =
                           std::make_exception_ptr(std::out_of_range("Task index 12 is out of range"));
                       CrashFacts facts = FactsOf(error);
                       facts.QtVersion = qVersion();
                       return std::unique_ptr<QWidget>(
                           new TfrmCrashReport(facts.Message, ComposeCrashReport(facts, {}), true));
                     }});
}

static const ScreenRegistration kCrashReportScreens(&AddCrashReportScreens);

}  // namespace zelqo::screens
