// Files saved by several versions of Microsoft Project and by other planning tools (the
// shared test data, not ours): each one either imports with the counts it holds within the
// subset the exchange reads, or fails with an error that names the file and the element.
// Never a crash, a hang or a silent partial import.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/mspdi/TXmlExport.h"
#include "projectmodel/mspdi/TXmlImport.h"
#include "projectmodel/testing/ModelProject.h"
#include "projectmodel/testing/MspdiCorpus.h"
#include "projectmodel/testing/ProjectSnapshot.h"
#include "projectmodel/testing/TempFile.h"

namespace zelqo {
namespace {

using testing::ModelProject;
using testing::ProjectSnapshot;
using testing::TempFile;

// What one file gives. Counts are those the file holds within the subset: tasks other than
// the summary of UID 0, links between such tasks, assignments of such tasks to a resource
// (ResourceUID -65535 is none). An error gives the element and the text after the file.
struct Expectation {
  int Tasks = 0;
  int Links = 0;
  int Assignments = 0;
  const char* Element = nullptr;
  const char* Error = nullptr;
};

Expectation Counts(int tasks, int links, int assignments) { return {tasks, links, assignments, nullptr, nullptr}; }
Expectation Fails(const char* element, const char* error) { return {0, 0, 0, element, error}; }

const std::map<std::string, Expectation>& Expectations() {
  static const std::map<std::string, Expectation> table = {
      {"ganttproject__holidays.xml",
       Fails("/Project/Tasks/Task (UID 1)", "Failed to locate node 'ns:PercentComplete' in document.")},
      {"ganttproject__issue1520.xml", Counts(0, 0, 0)},
      {"ganttproject__issue2659.xml", Counts(1, 0, 0)},
      {"ganttproject__weekends.xml", Counts(0, 0, 0)},
      {"mpxj__assignment-assignments__assignment-assignments-project2010-mspdi.xml", Counts(3, 0, 3)},
      {"mpxj__baselines.xml", Counts(1, 0, 0)},
      {"mpxj__calendar-calendars__calendar-calendars-project2002-mspdi.xml", Counts(0, 0, 0)},
      {"mpxj__calendar-calendars__calendar-calendars-project2010-mspdi.xml", Counts(0, 0, 0)},
      {"mpxj__calendar-recurring-exceptions__calendar-recurring-exceptions-project2007-mspdi.xml", Counts(0, 0, 0)},
      {"mpxj__calendar-recurring-exceptions__calendar-recurring-exceptions-project2016-mspdi.xml", Counts(0, 0, 0)},
      {"mpxj__legacy__caltest.xml", Counts(3, 0, 0)},
      {"mpxj__legacy__mspdipriority.xml", Counts(10, 0, 0)},
      {"mpxj__legacy__sample.xml", Counts(19, 6, 2)},
      {"mpxj__legacy__sample1.xml", Counts(22, 6, 4)},
      {"mpxj__mspdiavailability.xml", Counts(0, 0, 0)},
      {"mpxj__mspdicostratetable.xml", Counts(0, 0, 0)},
      {"mpxj__mspdiduration.xml", Counts(10, 0, 0)},
      {"mpxj__mspdinulltasks.xml", Counts(8, 0, 0)},
      {"mpxj__mspdirelations.xml", Counts(5, 4, 0)},
      // Base calendars that follow the calendars based on them.
      {"mpxj__mspdiresource.xml",
       Fails("/Project/Calendars/Calendar[4] (UID 5)", "Failed to locate parent calendar for calender 'Brian Leach'.")},
      {"mpxj__mspdisplittask.xml", Counts(2, 0, 0)},
      {"mpxj__mspditimephased.xml",
       Fails("/Project/Calendars/Calendar[10] (UID 11)", "Failed to locate parent calendar for calender 'Resource 9'.")},
      {"mpxj__mspditimephasedsegments.xml", Counts(20, 0, 20)},
      {"mpxj__project__default-duration-format__DefaultDurationFormat.xml", Counts(1, 0, 0)},
      // Later versions give a base calendar BaseCalendarUID 0, which names no calendar: none.
      {"mpxj__resource-misc__resource-misc-project2019-mspdi.xml", Counts(0, 0, 0)},
      {"mpxj__resource-type__resource-type-project2016-mspdi.xml", Counts(0, 0, 0)},
      {"mpxj__task-baselines__task-baselines-project2013-mspdi.xml", Counts(110, 0, 0)},
      {"mpxj__task-dates__task-dates-project2007-mspdi.xml", Counts(10, 0, 0)},
      {"mpxj__task-durations__task-durations-project2003-mspdi.xml", Counts(110, 0, 0)},
      {"mpxj__task-durations__task-durations-project2019-mspdi.xml", Counts(110, 0, 0)},
      {"mpxj__task-links__task-links-project2003-mspdi.xml", Counts(16, 8, 0)},
      {"mpxj__task-links__task-links-project2007-mspdi.xml", Counts(16, 8, 0)},
      {"mpxj__task-links__task-links-project2019-mspdi.xml", Counts(16, 8, 0)},
      // TaskJuggler writes no PercentComplete for summary tasks, and a project calendar UID
      // that no calendar has.
      {"tj3gen__666tasks.xml",
       Fails("/Project/Tasks/Task[1] (UID 1)", "Failed to locate node 'ns:PercentComplete' in document.")},
      {"tj3gen__fedora20.xml", Fails("/Project/CalendarUID", "Failed to locate calendar with UID: 1")},
      {"tj3gen__tutorial.xml",
       Fails("/Project/Tasks/Task[1] (UID 1)", "Failed to locate node 'ns:PercentComplete' in document.")},
  };
  return table;
}

class MspdiCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(MspdiCorpus, ImportsItsCountsOrFailsNamingFileAndElement) {
  const auto found = Expectations().find(GetParam());
  ASSERT_NE(found, Expectations().end()) << "no expectation for " << GetParam();
  const Expectation& expected = found->second;
  const std::string path = (testing::MspdiCorpusDir / GetParam()).string();
  ModelProject m(u"Imported");
  TXmlImport importer;
  try {
    importer.LoadFrom(CString(path.c_str()));
    importer.SaveTo(m.DataModel());
    EXPECT_FALSE(expected.Error) << "imported, but expected: " << expected.Error;
  } catch (const ImportException& e) {
    ASSERT_TRUE(expected.Error) << e.what();
    EXPECT_EQ(e.GetMessage().ToUtf8(), path + ": " + expected.Element + ": " + expected.Error);
    return;
  }
  EXPECT_EQ(m.Project->get_Tasks()->Count(), expected.Tasks);
  EXPECT_EQ(m.Project->get_Dependencies()->Count(), expected.Links);
  EXPECT_EQ(m.Project->get_ResourceRequirements()->Count(), expected.Assignments);
  // Nothing of the subset was passed over.
  EXPECT_TRUE(importer.Messages().empty());
}

// An export of an imported file imports again to what the first import held.
TEST_P(MspdiCorpus, ExportedAndImportedAgainHoldsWhatTheImportHeld) {
  const std::string path = (testing::MspdiCorpusDir / GetParam()).string();
  ModelProject first(u"Imported");
  try {
    TXmlImport importer;
    importer.LoadFrom(CString(path.c_str()));
    importer.SaveTo(first.DataModel());
  } catch (const ImportException&) {
    GTEST_SKIP() << "the file itself is refused";
  }
  TXmlExport exporter;
  exporter.LoadFrom(first.DataModel());
  TempFile exported("corpus-round-trip.xml");
  exporter.SaveTo(CString(exported.Path().c_str()));
  ModelProject second(u"Imported");
  TXmlImport importer;
  importer.LoadFrom(CString(exported.Path().c_str()));
  importer.SaveTo(second.DataModel());
  EXPECT_EQ(ProjectSnapshot(second.Project), ProjectSnapshot(first.Project));
  EXPECT_TRUE(importer.Messages().empty());
}

TEST(MspdiCorpusTable, NamesOnlyFilesThatExist) {
  const std::vector<std::string> files = testing::MspdiCorpusFiles();
  if (files.empty()) GTEST_SKIP() << "no shared test data at " << testing::MspdiCorpusDir;
  for (const auto& [name, expected] : Expectations())
    EXPECT_TRUE(std::find(files.begin(), files.end(), name) != files.end()) << name;
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(MspdiCorpus);
INSTANTIATE_TEST_SUITE_P(SharedTestData, MspdiCorpus, ::testing::ValuesIn(testing::MspdiCorpusFiles()),
                         testing::MspdiCorpusTestName);

}  // namespace
}  // namespace zelqo
