// The unattended reschedule run in process, against the local service seeded from demo/,
// at a fixed moment (2039-12-30 10:15 UTC) for an American English user: the log, the exit
// code, what was saved, and the failure paths.
#include "app/startup/AutoRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "app/modules/TdmMaster.h"
#include "app/testing/DemoService.h"
#include "framework/testing/FixedClock.h"
#include "remote/DataAccess.h"
#include "remote/client/TRemoteData.h"

namespace zelqo {
namespace {

using Lines = std::vector<std::string>;

// A run over the unchanged demo data. All three projects get a "Saving project" pair, though only
// the first is loaded and rescheduled. Tests compare the whole list, and one replaces entry 9,
// "Data saved", by index, so a line added before it shifts that index. The first and last times
// are equal because the clock stands still.
const Lines DemoRunLog = {"Auto reschedule started: 12/30/2039 10:15:00 AM",
                          "Loading calendars: 2 calendars loaded",
                          "Loading resource classes: 1 resource classes loaded",
                          "Loading resources: 3 resources loaded",
                          "Loading projects: 3 projects loaded",
                          "Loading project: 'Workshop extension'",
                          "Loaded",
                          "Rescheduling",
                          "Saving project: 'Workshop extension'",
                          "Data saved",
                          "Saving project: 'Office move'",
                          "Nothing changed, nothing saved",
                          "Saving project: 'New line design'",
                          "Nothing changed, nothing saved",
                          "Done: 12/30/2039 10:15:00 AM"};

// Whole hours only; a time such as 10:15 is made by adding a CTimeSpan.
CDateTime At(int32_t year, int32_t month, int32_t day, int32_t hour) {
  return CDateTime::Create(year, month, day, hour, 0, 0, 0);
}

// Gives each test its own folder for the settings file, the log and any edited seed, and runs the
// real code against a local service. StartService has to come before Run and the Read helpers,
// because they dereference Service.
class UnattendedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep test processes that run side by side out of
    // each other's folders.
    Folder = std::filesystem::temp_directory_path() /
             ("zelqo-autorun-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left behind by a killed run could otherwise bring in an
    // old log.
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    // This copy holds the stored login that the run uses; StoreLogin overwrites it in tests that
    // need another one.
    std::filesystem::copy_file(testing::DemoFolder() / "Zarn.xml", Folder / "Zarn.xml");
  }
  void TearDown() override {
    // Service is null when a test has not started one or has already dropped it.
    if (Service) Service->Stop();
    std::filesystem::remove_all(Folder);
  }

  void StartService(const std::filesystem::path& seed = testing::DemoFolder() / "seed.xml") {
    Service = testing::StartDemoService(seed);
  }

  AutoRunSettings Settings(const std::string& url) {
    AutoRunSettings settings;
    settings.Arguments = {"zelqo", "/reschedule", "/service-url", url};
    settings.LogFile = Folder / "zelqo.txt";
    // Both paths lie inside the test's folder, which keeps the run away from the settings of
    // whoever runs the tests.
    settings.Settings = SettingsLocation{Folder, Folder / "config"};
    // Records the pause instead of waiting. The lambda holds this fixture, so the settings must
    // not be used after the test ends.
    settings.Sleep = [this](int32_t milliseconds) { Pauses.push_back(milliseconds); };
    settings.Errors = &Errors;
    return settings;
  }
  // Builds new settings for each call, and with them a new list of lines, so a second run in one
  // test starts with an empty log.
  AutoRunResult Run() { return AutoRun::Reschedule(Settings(Service->Url())); }

  // A file that cannot be opened gives an empty list, so a missing log shows up as a failed
  // comparison.
  Lines Log() const {
    std::ifstream in(Folder / "zelqo.txt");
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The password goes into the XML unescaped, so pass text without markup characters. The
  // temporary stream closes at the end of the statement, which puts the file on disk before the
  // run reads it.
  void StoreLogin(const std::string& password) {
    std::ofstream(Folder / "Zarn.xml") << "<Settings><Username>demo@zelqo.example</Username><Password>" << password
                                       << "</Password></Settings>";
  }
  // Keeps order and repeats, so comparing with {100} proves that project 100 was requested once
  // and no other project was. Calls whose first argument is not an int64 are left out.
  std::vector<int64_t> ProjectRequests() const {
    std::vector<int64_t> ids;
    for (const service::ReceivedCall& call : Service->ReceivedCalls())
      if (call.Operation == "Project" && !call.Ins.empty() && std::holds_alternative<int64_t>(call.Ins[0]))
        ids.push_back(std::get<int64_t>(call.Ins[0]));
    return ids;
  }
  size_t Requests(const std::string& operation) const {
    size_t n = 0;
    for (const auto& entry : Service->RequestLog()) n += entry.Operation == operation ? 1 : 0;
    return n;
  }

  // Reads back from the running service, so the tests check what was saved and not what the run
  // held in memory.
  std::map<std::string, Ref<ITask>> ReadTasks(int64_t projectId) {
    return testing::ReadProjectTasks(Service->Url(), projectId);
  }
  TimeInterval ReadWindow(int64_t projectId) {
    return testing::ReadProjectWindow(Service->Url(), projectId);
  }

  // 10:00 plus 15 minutes gives the 10:15 of the log. Clock must stay declared before
  // InstalledClock: members are built in this order and destroyed in reverse, so the clock
  // outlives its installation.
  FixedClock Clock{At(2039, 12, 30, 10) + CTimeSpan::Create(0, 15, 0), CTimeSpan()};
  ScopedClock InstalledClock{Clock};
  std::filesystem::path Folder;
  std::unique_ptr<service::TLocalService> Service;
  std::vector<int32_t> Pauses;
  std::ostringstream Errors;
};

TEST_F(UnattendedRun, ReschedulesTheReleasedProjectSavesItAndLogsEveryStep) {
  StartService();
  EXPECT_EQ(Run(), AutoRunResult::Done);
  EXPECT_EQ(Log(), DemoRunLog);
  // Three projects are listed and three are saved, but only the Released one is fetched in full.
  EXPECT_EQ(ProjectRequests(), std::vector<int64_t>{100});
  EXPECT_EQ(Pauses, std::vector<int32_t>{1000});
  EXPECT_EQ(Errors.str(), "");
  // The run has to clear the process-wide client and splash log, or the next run in this process
  // would start with leftovers.
  EXPECT_FALSE(RemoteData());
  EXPECT_FALSE(SplashLog());
}

// The project is released on Monday 2 January 2040 at 08:00 and its tasks follow one another:
// cutting fills Monday, welding takes Tuesday and Wednesday until 12:00, and painting starts at
// 13:00, after the midday break, and ends at 17:00.
TEST_F(UnattendedRun, SavesTheProfilersDatesIntoTheReleasedProjectOnly) {
  StartService();
  ASSERT_EQ(Run(), AutoRunResult::Done);
  std::map<std::string, Ref<ITask>> tasks = ReadTasks(100);
  // Stops here when tasks are missing, before at() would throw for an unknown name.
  ASSERT_EQ(tasks.size(), 3u);
  struct Expected {
    const char* Task;
    CDateTime ActualStart, ActualStop;
  };
  for (const Expected& expected : {Expected{"Cut steel", At(2040, 1, 2, 8), At(2040, 1, 2, 17)},
                                   Expected{"Weld frame", At(2040, 1, 3, 8), At(2040, 1, 4, 12)},
                                   Expected{"Paint frame", At(2040, 1, 4, 13), At(2040, 1, 4, 17)}}) {
    SCOPED_TRACE(expected.Task);
    Ref<ITask> task = tasks.at(expected.Task);
    EXPECT_EQ(task->get_ActualStart(), expected.ActualStart);
    EXPECT_EQ(task->get_ActualStop(), expected.ActualStop);
  }
  // Planned dates stay; the task that had none takes the computed ones.
  EXPECT_EQ(tasks.at("Cut steel")->get_Start(), At(2039, 12, 12, 8));
  EXPECT_EQ(tasks.at("Cut steel")->get_Stop(), At(2039, 12, 12, 17));
  EXPECT_EQ(tasks.at("Weld frame")->get_Start(), At(2039, 12, 13, 8));
  EXPECT_EQ(tasks.at("Weld frame")->get_Stop(), At(2039, 12, 14, 12));
  EXPECT_EQ(tasks.at("Paint frame")->get_Start(), At(2040, 1, 4, 13));
  EXPECT_EQ(tasks.at("Paint frame")->get_Stop(), At(2040, 1, 4, 17));

  // Project 200 is not Released, so its dates stay in early December, before the moment of the
  // run.
  std::map<std::string, Ref<ITask>> office = ReadTasks(200);
  EXPECT_EQ(office.at("Pack offices")->get_ActualStart(), At(2039, 12, 5, 8));
  EXPECT_EQ(office.at("Pack offices")->get_ActualStop(), At(2039, 12, 6, 17));
  EXPECT_EQ(office.at("Move furniture")->get_ActualStart(), At(2039, 12, 7, 8));
  EXPECT_EQ(office.at("Move furniture")->get_ActualStop(), At(2039, 12, 7, 17));
  EXPECT_EQ(office.at("Move furniture")->get_Start(), At(2039, 12, 7, 8));
}

TEST_F(UnattendedRun, ASecondRunChangesNothingAndReplacesTheLog) {
  StartService();
  ASSERT_EQ(Run(), AutoRunResult::Done);
  // Counted between the runs, so the later comparison covers the second run alone.
  const size_t appliedOnce = Requests("ApplyUpdates");
  ASSERT_EQ(Run(), AutoRunResult::Done);
  // The second run computes the same dates and finds nothing to save, which changes one line. A
  // log that was appended to would have 30 lines instead of 15.
  Lines expected = DemoRunLog;
  expected[9] = "Nothing changed, nothing saved";
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(Requests("ApplyUpdates"), appliedOnce);
}

TEST_F(UnattendedRun, WithoutAReleasedProjectNothingIsLoadedAndEveryModuleStillSaves) {
  std::ifstream in(testing::DemoFolder() / "seed.xml");
  std::stringstream seed;
  seed << in.rdbuf();
  std::string text = seed.str();
  const std::string released = "Description=\"Workshop extension\" Status=\"2\"";
  // Without this check a reworded seed would make replace() throw instead of failing with a clear
  // message.
  ASSERT_NE(text.find(released), std::string::npos);
  text.replace(text.find(released), released.size(), "Description=\"Workshop extension\" Status=\"1\"");
  std::ofstream(Folder / "seed.xml") << text;
  StartService(Folder / "seed.xml");

  EXPECT_EQ(Run(), AutoRunResult::Done);
  // Two lines fewer than the demo log: "Loading project" and "Loaded" are gone, while
  // "Rescheduling" is still written with nothing to reschedule.
  EXPECT_EQ(Log(), (Lines{"Auto reschedule started: 12/30/2039 10:15:00 AM", "Loading calendars: 2 calendars loaded",
                          "Loading resource classes: 1 resource classes loaded", "Loading resources: 3 resources loaded",
                          "Loading projects: 3 projects loaded", "Rescheduling",
                          "Saving project: 'Workshop extension'", "Nothing changed, nothing saved",
                          "Saving project: 'Office move'", "Nothing changed, nothing saved",
                          "Saving project: 'New line design'", "Nothing changed, nothing saved",
                          "Done: 12/30/2039 10:15:00 AM"}));
  EXPECT_TRUE(ProjectRequests().empty());
}

// Mended: the profiler's second run moved the window out, and the run saved and logged it.
TEST_F(UnattendedRun, AProjectThatOverrunsItsEndKeepsItsWindow) {
  // Released for Saturday with an end on Sunday: no working time at all, so nothing can be
  // crunched; the project may move its end out, but profiling moves no window.
  std::ifstream in(testing::DemoFolder() / "seed.xml");
  std::stringstream seed;
  seed << in.rdbuf();
  std::string text = seed.str();
  const std::string release = "ReleaseDate=\"2040-01-02T08:00:00\"";
  ASSERT_NE(text.find(release), std::string::npos);
  // Besides the earlier release, this adds an end and the permission to move it. The last task
  // then finishes more than three days after that end.
  text.replace(text.find(release), release.size(),
               "ReleaseDate=\"2039-12-31T08:00:00\" Stop=\"2040-01-01T00:00:00\" AllowPushOutEnd=\"True\"");
  std::ofstream(Folder / "seed.xml") << text;
  StartService(Folder / "seed.xml");

  ASSERT_EQ(Run(), AutoRunResult::Done);
  // The tasks keep the dates of the demo run; the last one ends on Wednesday 4 January 17:00.
  EXPECT_EQ(Log(), DemoRunLog);
  EXPECT_EQ(ReadTasks(100).at("Paint frame")->get_ActualStop(), At(2040, 1, 4, 17));
  // The end is still midnight on 1 January, as seeded, although the tasks now run until the 4th.
  EXPECT_EQ(ReadWindow(100), TimeInterval::Create(At(2039, 12, 12, 8), CDateTime::Create(2040, 1, 1)));
}

TEST_F(UnattendedRun, AWrongDigestEndsTheRunAfterTheStartLineWithoutThePause) {
  StartService();
  StoreLogin("00000000000000000000000000000000");
  EXPECT_EQ(Run(), AutoRunResult::LoginFailed);
  EXPECT_EQ(Log(), (Lines{"Auto reschedule started: 12/30/2039 10:15:00 AM",
                          "Login failed for user 'demo@zelqo.example'"}));
  // A refused login returns before the closing pause, yet the client is still cleared.
  EXPECT_TRUE(Pauses.empty());
  EXPECT_FALSE(RemoteData());
}

TEST_F(UnattendedRun, AnEmptyStoredPasswordIsStillTriedAndNothingAsks) {
  StartService();
  StoreLogin("");
  EXPECT_EQ(Run(), AutoRunResult::LoginFailed);
  // One request proves that the refusal came from the service and not from a check made before
  // sending.
  EXPECT_EQ(Requests("Login"), 1u);
  EXPECT_EQ(Log(), (Lines{"Auto reschedule started: 12/30/2039 10:15:00 AM",
                          "Login failed for user 'demo@zelqo.example'"}));
}

TEST_F(UnattendedRun, AClosedPortMakesTheConnectionQuestionOneLogLineAndFailsTheLogin) {
  StartService();
  // Copied while the service exists. Run() cannot be used below because it asks Service for the
  // address.
  const std::string url = Service->Url();
  Service->Stop();
  // Lets TearDown skip a service that is already stopped.
  Service = nullptr;
  EXPECT_EQ(AutoRun::Reschedule(Settings(url)), AutoRunResult::LoginFailed);
  const Lines log = Log();
  ASSERT_EQ(log.size(), 3u);
  // rfind from position 0 tests for a prefix; the text that follows depends on the system's own
  // error message.
  EXPECT_EQ(log[1].rfind("Failed to connect: Failed to connect to the server: ", 0), 0u) << log[1];
  EXPECT_NE(log[1].find("Are you using a proxy?"), std::string::npos) << log[1];
  EXPECT_EQ(log[2], "Login failed for user 'demo@zelqo.example'");
}

TEST_F(UnattendedRun, AServiceErrorWhileLoadingEndsTheLogWithTheExceptionAndSavesNothing) {
  StartService();
  AutoRunSettings settings = Settings(Service->Url());
  // The line is first added without its count and later becomes "Loading resources: 3 resources
  // loaded". Comparing the whole text therefore picks the moment before the resources arrive.
  settings.Lines->OnChanged = [&] {
    if (settings.Lines->Lines().back().ToUtf8() != "Loading resources: ") return;
    // Pushed events would take the failures meant for the resources' request and its repeat.
    dynamic_cast<TRemoteData&>(*RemoteData()).ServerUpdates.set_Active(false);
    Service->FailNext(2, service::FailMode::Unavailable);
  };
  EXPECT_EQ(AutoRun::Reschedule(settings), AutoRunResult::Failed);
  const Lines log = Log();
  ASSERT_GE(log.size(), 2u);
  // The line stays without its count because the failure came before it could be completed.
  EXPECT_EQ(log[log.size() - 2], "Loading resources: ");
  EXPECT_EQ(log.back().rfind("Exception: ", 0), 0u) << log.back();
  EXPECT_GT(log.back().size(), std::string("Exception: ").size());
  EXPECT_EQ(Requests("ApplyUpdates"), 0u);
  EXPECT_TRUE(ProjectRequests().empty());
  // Unlike a refused login, a failure after login still goes through the pause.
  EXPECT_EQ(Pauses, std::vector<int32_t>{1000});
}

TEST_F(UnattendedRun, ALogThatCannotBeWrittenIsReportedOnStandardErrorWithCode3) {
  StartService();
  // A plain file where a folder is needed makes the log impossible to create whatever rights the
  // user has, root included.
  std::ofstream(Folder / "not-a-folder") << "x";
  AutoRunSettings settings = Settings(Service->Url());
  settings.LogFile = Folder / "not-a-folder" / "zelqo.txt";
  EXPECT_EQ(AutoRun::Reschedule(settings), AutoRunResult::LogNotWritten);
  const std::string errors = Errors.str();
  // One line break means one line of report.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_NE(errors.find("not-a-folder/zelqo.txt"), std::string::npos) << errors;
  EXPECT_EQ(Requests("ApplyUpdates"), 1u);  // the run completed
}

}  // namespace
}  // namespace zelqo
