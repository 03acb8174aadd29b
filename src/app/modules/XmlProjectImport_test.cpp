#include "app/modules/XmlProjectImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/crash/CheckMessage.h"
#include "app/testing/PlantFile.h"
#include "app/testing/SentUpdates.h"
#include "app/testing/SpaceFixture.h"
#include "framework/threading/EventPump.h"
#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/testing/TempFile.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

using testing::PlantFile;
using testing::PlantFileOptions;
using testing::TempFile;

class XmlImportTest : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    SpaceFixture::SetUp();
    StopEventPolls();
    Master->LoadData();
    Import.OnLine = [this](const ImportLine& line) {
      Lines.push_back(line.Kind.ToUtf8() + "|" + line.Item.ToUtf8() + "|" + line.Message.ToUtf8());
    };
  }

  std::vector<std::string> ProjectNames() const {
    std::vector<std::string> names;
    for (int32_t i = 0; i < Master->Projects()->Count(); ++i)
      names.push_back(Query<IProject>(Master->Projects()->get_Item(i).ToInterface())->get_Description().ToUtf8());
    return names;
  }

  TXmlProjectImport Import;
  std::vector<std::string> Lines;
};

TEST_F(XmlImportTest, ThePreviewShowsTheFilesNameDatesAndCounts) {
  TempFile file("plant.xml", PlantFile());
  const ImportPreview preview = Import.Load(CString(file.Path()));
  EXPECT_EQ(preview.ProjectName.ToUtf8(), "Plant");
  // The general date pattern of the en-US user.
  EXPECT_EQ(preview.StartDate.ToUtf8(), "4/6/2026 8:00:00 AM");
  EXPECT_EQ(preview.FinishDate.ToUtf8(), "4/30/2026 5:00:00 PM");
  EXPECT_EQ(preview.Calendars.ToUtf8(), "1");
  EXPECT_EQ(preview.Resources.ToUtf8(), "1");
  EXPECT_EQ(preview.Tasks.ToUtf8(), "3");
  EXPECT_TRUE(Import.CanImport());
}

TEST_F(XmlImportTest, ImportCreatesTheProjectWithItsOwnFieldsAndSavesIt) {
  TempFile file("plant.xml", PlantFile());
  const ImportPreview preview = Import.Load(CString(file.Path()));
  Import.Import(preview.ProjectName, preview.StartDate, preview.FinishDate);
  EXPECT_EQ(Lines, (std::vector<std::string>{"C|Plant shifts|imported", "R|Press|imported", "T|Set up press|imported",
                                             "T|Change tools|imported", "T|First run|imported",
                                             "|Import completed, saving data|", "|done ....|"}));
  EXPECT_FALSE(Import.CanImport());

  // The master data first, in one request; then the project with its tasks.
  const std::vector<std::vector<std::string>> sent = testing::SentUpdates(*Service);
  ASSERT_EQ(sent.size(), 2u);
  ASSERT_EQ(sent[0].size(), 2u);
  EXPECT_EQ(sent[0][0].rfind("Calendar Inserted", 0), 0u);
  EXPECT_EQ(sent[0][1].rfind("Resource Inserted", 0), 0u);
  ASSERT_EQ(sent[1].size(), 4u);
  EXPECT_EQ(sent[1][0].rfind("Project Inserted", 0), 0u);
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(sent[1][i].rfind("Task Inserted", 0), 0u) << sent[1][i];

  const std::vector<std::string> names = ProjectNames();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names.back(), "Plant");
  const Ref<IProject> project = Query<IProject>(Master->Projects()->get_Item(2).ToInterface());
  const Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(project);
  EXPECT_EQ(extended->get_HoursPerDay(), CTimeSpan::Create(7, 30, 0));
  EXPECT_EQ(extended->get_HoursPerWeek(), CTimeSpan::Create(37, 30, 0));
  EXPECT_EQ(extended->get_DaysPerMonth(), 21);

  // The service received the tasks with the file's notes as comments.
  EXPECT_EQ(testing::SentTaskComments(*Service), (std::vector<std::string>{"", "check tooling", ""}));
}

// The save gives the project its final ID in the service's answer; the module leaves update
// mode as often as it entered it, so opening the project afterwards records nothing to save.
TEST_F(XmlImportTest, TheImportedProjectOpensWithoutAChangeToSave) {
  TempFile file("plant.xml", PlantFile());
  const ImportPreview preview = Import.Load(CString(file.Path()));
  Import.Import(preview.ProjectName, preview.StartDate, preview.FinishDate);
  const Ref<IProject> project = Query<IProject>(Master->Projects()->get_Item(2).ToInterface());
  const Ref<TGanttDataModule> module = Master->DataModuleOf(project->get_ID());
  ASSERT_TRUE(module);
  EXPECT_EQ(module->UpdateCount(), 0);
  module->Load();
  EXPECT_EQ(module->Project()->get_Tasks()->Count(), 3);
  EXPECT_FALSE(module->DataChanged());
  module->Unload();
}

// While the new project is saved the dialog's events get through: while the project's
// records are made and sent (the service holds the master data's request only) and while
// the service's answer is merged (it holds the project's too).
TEST_F(XmlImportTest, EventsGetThroughWhileTheProjectIsSentAndItsAnswerMerged) {
  std::set<size_t> requestsWhenPumped;
  Import.SaveEventInterval = EventPumpScope::Interval::zero();
  Import.ProcessMessages = [&] {
    if (Lines.back() == "|Import completed, saving data|") requestsWhenPumped.insert(testing::SentUpdates(*Service).size());
  };
  TempFile file("plant.xml", PlantFile());
  const ImportPreview preview = Import.Load(CString(file.Path()));
  Import.Import(preview.ProjectName, preview.StartDate, preview.FinishDate);
  EXPECT_EQ(requestsWhenPumped, (std::set<size_t>{1, 2}));
  EXPECT_EQ(ProjectNames(), (std::vector<std::string>{"Frame", "Paint", "Plant"}));
}

// The save's share climbs once to 100: the records sent make its first half, the merge of the
// service's answer its second (seconds at 50,000 tasks with nothing moving before); it ends
// with -1, and nothing is told after it.
TEST_F(XmlImportTest, TheSavesShareClimbsThroughTheSendAndTheAnswersMerge) {
  std::vector<int32_t> shares;
  Import.SaveEventInterval = EventPumpScope::Interval::zero();
  Import.ProcessMessages = [] {};
  Import.OnSaveProgress = [&](int32_t percent) { shares.push_back(percent); };
  TempFile file("plant.xml", PlantFile());
  const ImportPreview preview = Import.Load(CString(file.Path()));
  Import.Import(preview.ProjectName, preview.StartDate, preview.FinishDate);
  ASSERT_GE(shares.size(), 3u);
  EXPECT_EQ(shares.front(), 0);
  EXPECT_EQ(shares.back(), -1);
  const std::vector<int32_t> climbing(shares.begin(), shares.end() - 1);
  EXPECT_TRUE(std::is_sorted(climbing.begin(), climbing.end())) << ::testing::PrintToString(shares);
  EXPECT_EQ(climbing.back(), 100) << "the answer's merge was not shown";
  EXPECT_TRUE(std::all_of(climbing.begin(), climbing.end(), [](int32_t share) { return share >= 0 && share <= 100; }));
}

// The file's second reading and its trial run aside with nothing on the screen moving: how far
// they are is told while they run (0 as they start, every item tried at their end), and at no
// other time (the preview's reading, after the import).
TEST_F(XmlImportTest, TheTrialsShareIsToldWhileItRunsAsideOnly) {
  std::vector<int32_t> shares;
  Import.RunAside = [&](const std::function<void()>& work) {
    shares.push_back(Import.TrialPercent());
    work();
    shares.push_back(Import.TrialPercent());
  };
  TempFile file("plant.xml", PlantFile());
  const ImportPreview preview = Import.Load(CString(file.Path()));
  EXPECT_EQ(Import.TrialPercent(), -1);
  Import.Import(preview.ProjectName, preview.StartDate, preview.FinishDate);
  EXPECT_EQ(shares, (std::vector<int32_t>{-1, -1, 0, 100}));
  EXPECT_EQ(Import.TrialPercent(), -1);
}

TEST_F(XmlImportTest, DaysPerMonthWithAFractionAreRoundedToTheNearestDay) {
  // TaskJuggler writes the days of an average month.
  const struct {
    const char* written;
    int32_t taken;
  } cases[] = {{"21.72", 22}, {"21.5", 22}, {"20.2", 20}, {"21", 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    TempFile file("plant-days.xml", PlantFile({.DaysPerMonth = c.written}));
    TXmlProjectImport import;
    const ImportPreview preview = import.Load(CString(file.Path()));
    import.Import(CString(c.written), preview.StartDate, preview.FinishDate);
    const Ref<IProject> project =
        Query<IProject>(Master->Projects()->get_Item(Master->Projects()->Count() - 1).ToInterface());
    EXPECT_EQ(Query<IExtendedProjectDataModel>(project)->get_DaysPerMonth(), c.taken);
  }
}

TEST_F(XmlImportTest, ADaysPerMonthThatIsNoNumberRefusesTheFileNamingElementAndValue) {
  TempFile file("plant-days.xml", PlantFile({.DaysPerMonth = "many"}));
  try {
    Import.Load(CString(file.Path()));
    ADD_FAILURE() << "loaded";
  } catch (const ImportException& e) {
    EXPECT_EQ(std::string(e.what()), file.Path() + ": /Project/DaysPerMonth: 'many' is not a number");
  }
  EXPECT_FALSE(Import.CanImport());
  EXPECT_TRUE(testing::SentUpdates(*Service).empty());
}

TEST_F(XmlImportTest, AFileTheImporterRefusesHalfWayLeavesNothingInTheSpace) {
  // The third task's duration is no duration: the calendar and the resource come first.
  std::string text = PlantFile();
  text.replace(text.rfind("<Duration>PT7H30M0S</Duration>"), 30, "<Duration>soon</Duration>");
  TempFile file("plant-broken.xml", text);
  const int32_t calendars = Master->Application()->get_Calendars()->Count();
  const int32_t resources = Master->Application()->get_Resources()->Count();
  const ImportPreview preview = Import.Load(CString(file.Path()));
  EXPECT_THROW(Import.Import(preview.ProjectName, preview.StartDate, preview.FinishDate), ImportException);
  EXPECT_EQ(Master->Application()->get_Calendars()->Count(), calendars);
  EXPECT_EQ(Master->Application()->get_Resources()->Count(), resources);
  EXPECT_EQ(ProjectNames(), (std::vector<std::string>{"Frame", "Paint"}));
  // Nothing is pending either: the next save of the master data sends nothing.
  Master->SaveAllUpdates();
  EXPECT_TRUE(testing::SentUpdates(*Service).empty());
}

// The file's reading and the trial import run through RunAside, here on a thread of their own
// as the dialog runs them, while this thread reads the space's model as the windows' paints
// do; the import and a refusal come out as when they run at once.
TEST_F(XmlImportTest, TheFileIsReadAndTriedAsideAndWhatTheyFindReachesTheImport) {
  std::vector<std::thread::id> workers;
  Import.RunAside = [&](const std::function<void()>& work) {
    std::exception_ptr failure;
    std::atomic<bool> done{false};
    std::thread aside([&] {
      workers.push_back(std::this_thread::get_id());
      try {
        work();
      } catch (...) {
        failure = std::current_exception();
      }
      done = true;
    });
    std::size_t read = 0;
    do {
      const Ref<IScheduleApplication> application = Master->Application();
      for (int32_t i = 0; i < application->get_Calendars()->Count(); ++i)
        read += Query<ICalendar>(application->get_Calendars()->get_Item(i).ToInterface())->get_Description().ToUtf8().size();
      read += ProjectNames().size();
    } while (!done);
    aside.join();
    EXPECT_GT(read, 0u);
    if (failure) std::rethrow_exception(failure);
  };
  TempFile file("plant.xml", PlantFile());
  const ImportPreview preview = Import.Load(CString(file.Path()));
  EXPECT_EQ(preview.Tasks.ToUtf8(), "3");
  ASSERT_EQ(workers.size(), 1u);
  Import.Import(preview.ProjectName, preview.StartDate, preview.FinishDate);
  EXPECT_EQ(workers.size(), 2u);
  for (std::thread::id id : workers) EXPECT_NE(id, std::this_thread::get_id());
  EXPECT_EQ(ProjectNames(), (std::vector<std::string>{"Frame", "Paint", "Plant"}));

  std::string text = PlantFile();
  text.replace(text.rfind("<Duration>PT7H30M0S</Duration>"), 30, "<Duration>soon</Duration>");
  TempFile broken("plant-broken.xml", text);
  TXmlProjectImport second;
  second.RunAside = Import.RunAside;
  const ImportPreview refused = second.Load(CString(broken.Path()));
  EXPECT_THROW(second.Import(refused.ProjectName, refused.StartDate, refused.FinishDate), ImportException);
  EXPECT_EQ(ProjectNames(), (std::vector<std::string>{"Frame", "Paint", "Plant"}));
}

// The preview keeps nothing of the file's document: Import reads the file again, as it is
// then. A file gone since is refused naming it, and nothing of it joins the space.
TEST_F(XmlImportTest, ImportReadsTheFileAsItIsThenAndRefusesOneGoneSincePreview) {
  TempFile file("plant.xml", PlantFile());
  const ImportPreview preview = Import.Load(CString(file.Path()));
  ASSERT_EQ(preview.Tasks.ToUtf8(), "3");
  std::filesystem::remove(file.Path());
  try {
    Import.Import(preview.ProjectName, preview.StartDate, preview.FinishDate);
    ADD_FAILURE() << "a file gone since its preview was imported";
  } catch (const ImportException& error) {
    EXPECT_NE(error.GetMessage().ToUtf8().find(file.Path()), std::string::npos) << error.GetMessage().ToUtf8();
  }
  EXPECT_FALSE(Import.CanImport());
  EXPECT_EQ(ProjectNames(), (std::vector<std::string>{"Frame", "Paint"}));
  EXPECT_TRUE(testing::SentUpdates(*Service).empty());

  TempFile changed("plant-changed.xml", PlantFile());
  TXmlProjectImport second;
  second.OnLine = Import.OnLine;
  const ImportPreview before = second.Load(CString(changed.Path()));
  std::string text = PlantFile();
  text.replace(text.find("<Name>Set up press</Name>"), 25, "<Name>Set up the new press</Name>");
  std::ofstream(changed.Path()) << text;
  Lines.clear();
  second.Import(CString(u"Rewritten"), before.StartDate, before.FinishDate);
  EXPECT_EQ(Lines.at(2), "T|Set up the new press|imported");
  EXPECT_EQ(ProjectNames(), (std::vector<std::string>{"Frame", "Paint", "Rewritten"}));
}

TEST_F(XmlImportTest, APreviewOfAFileWithoutNameOrOfNoFile) {
  TempFile unnamed("unnamed-plant.xml", PlantFile({.Name = false}));
  ImportPreview preview = Import.Load(CString(unnamed.Path()));
  EXPECT_EQ(preview.ProjectName.ToUtf8(), std::filesystem::path(unnamed.Path()).filename().string());
  EXPECT_EQ(preview.Calendars.ToUtf8(), "0");  // counted only in a named file
  EXPECT_EQ(preview.Tasks.ToUtf8(), "3");

  preview = Import.Load(CString(unnamed.Path() + ".missing"));
  for (const CString* text : {&preview.ProjectName, &preview.StartDate, &preview.FinishDate, &preview.Calendars,
                              &preview.Resources, &preview.Tasks})
    EXPECT_EQ(text->ToUtf8(), "");
  EXPECT_FALSE(Import.CanImport());
}

TEST_F(XmlImportTest, AnEmptyNameIsRefusedAndTheImportStaysPossible) {
  TempFile file("plant.xml", PlantFile());
  const ImportPreview preview = Import.Load(CString(file.Path()));
  EXPECT_THROW(Import.Import(CString::Empty(), preview.StartDate, preview.FinishDate), ECheckMessage);
  EXPECT_TRUE(Import.CanImport());
  EXPECT_EQ(ProjectNames().size(), 2u);
  EXPECT_TRUE(testing::SentUpdates(*Service).empty());
}

TEST_F(XmlImportTest, AFinishDateThatDoesNotParseStopsTheImportAndAddsNoProject) {
  TempFile file("plant.xml", PlantFile());
  const ImportPreview preview = Import.Load(CString(file.Path()));
  EXPECT_THROW(Import.Import(preview.ProjectName, preview.StartDate, CString(u"31/31/2026 25:00")), EConvertError);
  EXPECT_FALSE(Import.CanImport());
  EXPECT_EQ(ProjectNames(), (std::vector<std::string>{"Frame", "Paint"}));
  EXPECT_TRUE(testing::SentUpdates(*Service).empty());
}

}  // namespace
}  // namespace zelqo
