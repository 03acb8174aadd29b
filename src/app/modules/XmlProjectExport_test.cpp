/*
 * Exports a small one-project model to a temporary file and checks the result from both ends: as
 * raw text, and through the importer, which must bring the same values back into the fixture's
 * space. The fixture only builds the model; each test runs its own export, so a test can set its
 * progress handler or add tasks first. The minute conversion is static and is tested from a table
 * without model or file.
 */
#include "app/modules/XmlProjectExport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/modules/XmlProjectImport.h"
#include "app/testing/SentUpdates.h"
#include "app/testing/SpaceFixture.h"
#include "projectmodel/testing/ModelProject.h"
#include "projectmodel/testing/TempFile.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

using testing::ModelProject;
using testing::TempFile;

// Reads the bytes as they are, without newline translation. A file that cannot be opened gives an
// empty string, so the searches in it fail rather than the read.
std::string ContentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "P1": 8 hours a day, 40 a week, 20 days a month, and a task with a comment.
class XmlExportTest : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    SpaceFixture::SetUp();
    StopEventPolls();
    const Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(Model.Project);
    extended->set_HoursPerDay(CTimeSpan::Create(8, 0, 0));
    extended->set_HoursPerWeek(CTimeSpan::Create(40, 0, 0));
    extended->set_DaysPerMonth(20);
    Query<IExtendedTask>(Model.AddTask(u"Weld"))->set_Comments(CString(u"weld the seams twice"));
  }

  ModelProject Model{u"P1"};
  TempFile File{"p1.xml"};
};

TEST_F(XmlExportTest, TheFileHoldsTheProjectsOwnFieldsAndTheTaskNotes) {
  TXmlProjectExport exporter;
  exporter.Export(Model.DataModel(), CString(File.Path()));
  const std::string text = ContentOf(File.Path());
  // Both tags are part of the search, so a longer number such as 4800 would not match. 8 hours x
  // 60 = 480.
  EXPECT_NE(text.find("<MinutesPerDay>480</MinutesPerDay>"), std::string::npos) << text;
  EXPECT_NE(text.find("<MinutesPerWeek>2400</MinutesPerWeek>"), std::string::npos);
  EXPECT_NE(text.find("<DaysPerMonth>20</DaysPerMonth>"), std::string::npos);
  EXPECT_NE(text.find("<Notes>weld the seams twice</Notes>"), std::string::npos);
}

TEST_F(XmlExportTest, ImportingTheExportedFileGivesTheSameFields) {
  TXmlProjectExport().Export(Model.DataModel(), CString(File.Path()));
  Master->LoadData();
  TXmlProjectImport import;
  const ImportPreview preview = import.Load(CString(File.Path()));
  EXPECT_EQ(preview.ProjectName.ToUtf8(), "P1");
  import.Import(preview.ProjectName, preview.StartDate, preview.FinishDate);
  // The import appends its project to the space's list, so the last entry is the new one however
  // many the fixture put there.
  const Ref<IProject> project = Query<IProject>(Master->Projects()->get_Item(Master->Projects()->Count() - 1).ToInterface());
  const Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(project);
  EXPECT_EQ(extended->get_HoursPerDay(), CTimeSpan::Create(8, 0, 0));
  EXPECT_EQ(extended->get_HoursPerWeek(), CTimeSpan::Create(40, 0, 0));
  EXPECT_EQ(extended->get_DaysPerMonth(), 20);
  // The comments are checked in what the service was sent, because Import clears the project's
  // module once it is saved.
  EXPECT_EQ(testing::SentTaskComments(*Service), std::vector<std::string>{"weld the seams twice"});
}

// With the fixture's own task the loop makes 25 tasks, 26 objects with the project; the last six
// reach no further multiple of ten and must show nothing.
TEST_F(XmlExportTest, EveryTenthObjectIsShownAsProgress) {
  // The project comes first, then the tasks: the 10th object is task 9, the 20th task 19.
  for (int i = 2; i <= 25; ++i) Model.AddTask(CString("Task " + std::to_string(i)).ToNativeString().c_str());
  std::vector<std::string> shown;
  TXmlProjectExport exporter;
  exporter.OnProgress = [&shown](const CString& text) { shown.push_back(text.ToUtf8()); };
  exporter.Export(Model.DataModel(), CString(File.Path()));
  EXPECT_EQ(shown, (std::vector<std::string>{"Task 9", "Task 19"}));
}

TEST(XmlExportMinutes, AreDaysHoursAndMinutesOfTheSpan) {
  const struct {
    CTimeSpan span;
    int64_t minutes;
  } cases[] = {
      {CTimeSpan::Create(8, 0, 0), 480},
      {CTimeSpan::Create(7, 30, 0), 450},
      {CTimeSpan::Create(40, 0, 0), 2400},  // a day and 16 hours
      {CTimeSpan::Create(0, 0, 59), 0},     // seconds are dropped
      {CTimeSpan(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TXmlProjectExport::WholeMinutes(c.span), c.minutes);
}

}  // namespace
}  // namespace zelqo
