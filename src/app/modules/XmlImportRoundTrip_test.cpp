// A project imported by the program's import arrives on the service whole: every file of the
// shared Microsoft Project XML corpus and generated files of 500 and 5,000 tasks, imported
// into a fresh local service and loaded back by a fresh login, hold what the model's own
// import of the file holds (tasks with their outline, links with type and lag, requirements,
// the resources and calendars they use); the service refuses nothing. A file the importer
// refuses is refused naming file and element, and nothing of it is sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/modules/XmlProjectImport.h"
#include "app/testing/FakeShell.h"
#include "app/testing/GeneratedMspdiFile.h"
#include "app/testing/SentUpdates.h"
#include "app/testing/SpaceFixture.h"
#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/testing/ModelProject.h"
#include "projectmodel/testing/MspdiCorpus.h"
#include "projectmodel/testing/ProjectSnapshot.h"
#include "projectmodel/testing/TempFile.h"

namespace zelqo {
namespace {

namespace appseed = testing::appseed;

// The corpus's files by name, and the generated files as "generated-<tasks>".
std::vector<std::string> Cases() {
  std::vector<std::string> cases = {"generated-500", "generated-5000"};
  for (std::string& file : testing::MspdiCorpusFiles()) cases.push_back(std::move(file));
  return cases;
}

// The calendars of an application as "name < base" lines, sorted.
std::vector<std::string> CalendarLines(const Ref<ICalendarList>& calendars) {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < calendars->Count(); ++i) {
    const Ref<ICalendar> calendar = Query<ICalendar>(calendars->get_Item(i).ToInterface());
    const Ref<ICalendar> base = calendar->get_Parent();
    lines.push_back(calendar->get_Description().ToUtf8() + " < " + (base ? base->get_Description().ToUtf8() : "-") +
                    " rules " + std::to_string(calendar->get_Rules()->Count()));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

class XmlImportRoundTrip : public testing::SpaceFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    SpaceFixture::SetUp();
    StopEventPolls();
    // The save of 5,000 tasks under ThreadSanitizer on a loaded machine outlasted the
    // program's minute per request, and the project stayed unsaved.
    Remote->SuperHttpChanel.RequestTimeout = 10 * 60 * 1000;
    Service->KeepRefusals(true);
    Master->LoadData();
  }

  std::string FileOfCase() {
    const std::string& name = GetParam();
    if (name.rfind("generated-", 0) == 0) {
      Generated_ = std::make_unique<testing::TempFile>((name + ".xml").c_str(),
                                                        testing::GeneratedMspdiFile(std::stoi(name.substr(10))));
      return Generated_->Path();
    }
    return (testing::MspdiCorpusDir / name).string();
  }

  // The project as a fresh login of the owner loads it back.
  std::vector<std::string> LoadedBack(int64_t projectId, std::vector<std::string>& calendars) {
    Ref<TRemoteData> remote =
        MakeRef<TRemoteData>(std::vector<std::string>{"zarn", "/service-url", Service->Url()}, Dispatcher);
    remote->ServerUpdates.set_Active(false);
    SetRemoteData(remote);
    std::vector<std::string> snapshot;
    if (remote->Login(CString(service::testing::OwnerEmail), CString(service::testing::OwnerDigest), false)) {
      remote->SwitchSpace(appseed::WorksSpaceId);
      Ref<TdmMaster> master = MakeRef<TdmMaster>();
      SetDmMaster(master);
      master->LoadData();
      Ref<TGanttDataModule> module = master->DataModuleOf(CObject(projectId));
      if (module) {
        module->Load();
        snapshot = testing::ProjectSnapshot(module->Project());
      }
      calendars = CalendarLines(master->Application()->get_Calendars());
      master->DataModuleDestroy();
    }
    SetDmMaster(Master);
    remote->DataModuleDestroy();
    SetRemoteData(Remote);
    return snapshot;
  }

  testing::FakeShellScope Shell;
  std::unique_ptr<testing::TempFile> Generated_;
};

TEST_P(XmlImportRoundTrip, ArrivesWholeAndComesBackEqualAfterAFreshLogin) {
  const std::string path = FileOfCase();
  // What the model's own import holds.
  testing::ModelProject reference(u"Reference");
  try {
    TXmlImport importer;
    importer.LoadFrom(CString(path.c_str()));
    importer.SaveTo(reference.DataModel());
  } catch (const ImportException& e) {
    // The program refuses it too, naming file and element, sends nothing and keeps nothing.
    const std::vector<std::string> calendarsBefore = CalendarLines(Master->Application()->get_Calendars());
    const int32_t resourcesBefore = Master->Application()->get_Resources()->Count();
    TXmlProjectImport import;
    try {
      const ImportPreview preview = import.Load(CString(path.c_str()));
      import.Import(preview.ProjectName, preview.StartDate, preview.FinishDate);
      ADD_FAILURE() << "the program imported what the model refuses: " << e.what();
    } catch (const ImportException& refused) {
      EXPECT_EQ(std::string(refused.what()).rfind(path + ": /Project", 0), 0u) << refused.what();
    }
    EXPECT_TRUE(testing::SentUpdates(*Service).empty());
    EXPECT_EQ(CalendarLines(Master->Application()->get_Calendars()), calendarsBefore);
    EXPECT_EQ(Master->Application()->get_Resources()->Count(), resourcesBefore);
    EXPECT_EQ(Master->Projects()->Count(), 2);
    return;
  }

  // A calendar of the file's name that the space has already is the one the import uses.
  std::vector<std::string> spaceCalendars;
  const Ref<ICalendarList> before = Master->Application()->get_Calendars();
  for (int32_t i = 0; i < before->Count(); ++i)
    spaceCalendars.push_back(Query<ICalendar>(before->get_Item(i).ToInterface())->get_Description().ToUtf8());
  TXmlProjectImport import;
  const ImportPreview preview = import.Load(CString(path.c_str()));
  import.Import(CString(u"Imported"), preview.StartDate, preview.FinishDate);
  EXPECT_TRUE(Shell.Shell->UpdateErrors.empty()) << Shell.Shell->UpdateErrors.front().front();
  for (const service::RefusedObject& refused : Service->Refusals()) ADD_FAILURE() << refused.Line();
  const Ref<IProject> imported = Query<IProject>(Master->Projects()->get_Item(Master->Projects()->Count() - 1).ToInterface());
  ASSERT_EQ(imported->get_Description().ToUtf8(), "Imported");
  const int64_t projectId = imported->get_ID().ToInt64();
  ASSERT_GT(projectId, 0) << ::testing::PrintToString(Shell.Shell->Messages);

  std::vector<std::string> calendars;
  const std::vector<std::string> loaded = LoadedBack(projectId, calendars);
  EXPECT_EQ(loaded, testing::ProjectSnapshot(reference.Project));
  // Every other calendar of the file is in the space now, with its base and its rules.
  for (const std::string& calendar : CalendarLines(reference.App->get_Calendars())) {
    const std::string name = calendar.substr(0, calendar.find(" < "));
    if (std::find(spaceCalendars.begin(), spaceCalendars.end(), name) != spaceCalendars.end()) continue;
    EXPECT_NE(std::find(calendars.begin(), calendars.end(), calendar), calendars.end()) << calendar;
  }
}

INSTANTIATE_TEST_SUITE_P(FilesAndGenerated, XmlImportRoundTrip, ::testing::ValuesIn(Cases()),
                         testing::MspdiCorpusTestName);

TEST(XmlImportRoundTripCorpus, IsThere) {
  std::error_code error;
  if (!std::filesystem::is_directory(testing::MspdiCorpusDir, error))
    GTEST_SKIP() << "no shared test data at " << testing::MspdiCorpusDir << ": only the generated files were imported";
  EXPECT_GT(Cases().size(), 2u);
}

}  // namespace
}  // namespace zelqo
