// End to end: the real executables. zelqo-service serves the demo data on a free port; a copy
// of zelqo in a temporary folder (so its log zelqo.txt lands there), started there with
// "/reschedule", TZ=UTC and LANG=en_US.UTF-8, reschedules the released demo project; the log
// and the saved dates are checked, the dates read back through the service client.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/testing/DemoService.h"
#include "framework/testing/BuildPaths.h"
#include "remote/DataAccess.h"

// The test's own environment, from which ChildProcess builds the one it hands to its child.
extern char** environ;

namespace zelqo {
namespace {

// A child process started with posix_spawn; stopped by its process id at the end.
class ChildProcess {
 public:
  // Builds the argument and environment arrays, starts arguments[0] with folder as its working
  // directory and, with captureOutput, keeps the reading end of a pipe for ReadLine. posix_spawn
  // does not search PATH, so arguments must not be empty and its first entry must be a path to the
  // program. A failed start throws.
  ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
               const std::vector<std::string>& extraEnvironment, bool captureOutput) {
    // The pointers refer to the strings in arguments, which outlive the posix_spawn call; the
    // array must end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    Environment_ = extraEnvironment;
    // An inherited variable is dropped when extraEnvironment names it too. With "TZ=UTC" given, an
    // inherited "TZ=Europe/Berlin" is left out, so the child finds a single TZ.
    for (char** variable = environ; *variable; ++variable) {
      const std::string text = *variable;
      const std::string name = text.substr(0, text.find('='));
      bool replaced = false;
      for (const std::string& extra : extraEnvironment) replaced |= extra.substr(0, extra.find('=')) == name;
      if (!replaced) Environment_.push_back(text);
    }
    // Pointers are taken only once Environment_ is complete, because a later push_back could move
    // the strings and leave them dangling.
    std::vector<char*> envp;
    for (std::string& variable : Environment_) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    int pipeEnds[2] = {-1, -1};
    if (captureOutput) {
      if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
      // The child runs these actions in the order they were added: the writing end must become
      // standard output before both original descriptors are closed.
      posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
      posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
      posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    }
    const int failed = posix_spawn(&Pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (captureOutput) {
      // The parent gives up its writing end; while it stayed open, ReadLine would never see the
      // end of the output, even after the child is gone.
      close(pipeEnds[1]);
      Output_ = fdopen(pipeEnds[0], "r");
    }
    if (failed != 0) throw std::runtime_error("cannot start " + arguments[0]);
  }
  ~ChildProcess() {
    // Wait sets Pid_ to 0, so a child already waited for is not signalled. The check matters,
    // since kill with process id 0 would signal the test's whole process group.
    if (Pid_ > 0) {
      kill(Pid_, SIGTERM);
      Wait();
    }
    if (Output_) fclose(Output_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line of its standard output, without the line feed; empty at the end.
  std::string ReadLine() {
    char buffer[512];
    // fgets takes at most 511 characters a call, so a longer line comes back in pieces and only
    // the last one has a line feed to remove.
    if (!Output_ || !fgets(buffer, sizeof buffer, Output_)) return {};
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }
  // The exit code; -1 when it ended by a signal.
  int Wait() {
    int status = 0;
    waitpid(Pid_, &status, 0);
    // Once waited for, the id may be given to another process, so it is forgotten here.
    Pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  std::vector<std::string> Environment_;
  pid_t Pid_ = 0;
  FILE* Output_ = nullptr;
};

CDateTime At(int32_t year, int32_t month, int32_t day, int32_t hour) {
  return CDateTime::Create(year, month, day, hour, 0, 0, 0);
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = std::filesystem::temp_directory_path() / ("zelqo-end-to-end-" + std::to_string(getpid()));
    // copy_file fails on an existing target, so leftovers of an earlier process with the same id
    // have to go first.
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    std::filesystem::copy_file(build_paths::ZelqoProgram, Folder / "zelqo");
    std::filesystem::copy_file(testing::DemoFolder() / "Zarn.xml", Folder / "Zarn.xml");
  }
  void TearDown() override { std::filesystem::remove_all(Folder); }

  std::filesystem::path Folder;
};

// The service is declared before the run, so it is stopped last and still answers when the dates
// are read back. Port 0 lets the system choose a free port, which is why the port has to be read
// from the service's output.
TEST_F(EndToEnd, TheUnattendedRunReschedulesTheDemoDataThroughTheRealService) {
  ChildProcess service({build_paths::ServiceProgram, "--port", "0", "--db", (Folder / "demo.db").string(), "--seed",
                        (testing::DemoFolder() / "seed.xml").string()},
                       Folder, {}, true);
  // found points into line, so line must stay unchanged until the port is taken from it; the break
  // leaves the loop before the next ReadLine. An empty line after the loop means that nothing
  // matched.
  std::smatch found;
  std::string line;
  for (line = service.ReadLine(); !line.empty(); line = service.ReadLine())
    if (std::regex_match(line, found, std::regex(R"(Listening on 127\.0\.0\.1 port (\d+))"))) break;
  ASSERT_FALSE(line.empty()) << "zelqo-service printed no port";
  const std::string url = "http://127.0.0.1:" + found[1].str() + "/handler.ashx/bin";

  // LC_ALL and LC_TIME take precedence over LANG, so inherited values are replaced by empty ones,
  // which count as unset.
  ChildProcess run({(Folder / "zelqo").string(), "/reschedule", "/service-url", url}, Folder,
                   {"TZ=UTC", "LANG=en_US.UTF-8", "LC_ALL=", "LC_TIME="}, false);
  // The log and the saved data are complete only once the program has ended, so nothing is read
  // before this.
  ASSERT_EQ(run.Wait(), 0);

  std::ifstream in(Folder / "zelqo.txt");
  std::vector<std::string> log;
  for (std::string text; std::getline(in, text);) log.push_back(text);
  // The start line, 13 steps and the "Done" line; the check must stop the test here because
  // log[14] is read below.
  ASSERT_EQ(log.size(), 15u);
  // The en_US form of date and time, such as "1/2/2040 8:00:00 AM".
  const std::string stamp = R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} (AM|PM))";
  EXPECT_TRUE(std::regex_match(log[0], std::regex("Auto reschedule started: " + stamp))) << log[0];
  EXPECT_TRUE(std::regex_match(log[14], std::regex("Done: " + stamp))) << log[14];
  EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end() - 1),
            (std::vector<std::string>{"Loading calendars: 2 calendars loaded",
                                      "Loading resource classes: 1 resource classes loaded",
                                      "Loading resources: 3 resources loaded", "Loading projects: 3 projects loaded",
                                      "Loading project: 'Workshop extension'", "Loaded", "Rescheduling",
                                      "Saving project: 'Workshop extension'", "Data saved",
                                      "Saving project: 'Office move'", "Nothing changed, nothing saved",
                                      "Saving project: 'New line design'", "Nothing changed, nothing saved"}));

  // at() throws for a name that is not there, so a missing task fails the test instead of
  // comparing an empty entry.
  std::map<std::string, Ref<ITask>> tasks = testing::ReadProjectTasks(url, 100);
  // The actual dates form a chain: "Cut steel" stops at 17:00 and "Weld frame" starts at 8:00 the
  // next day; that stops at 12:00 and "Paint frame" starts at 13:00.
  EXPECT_EQ(tasks.at("Cut steel")->get_ActualStart(), At(2040, 1, 2, 8));
  EXPECT_EQ(tasks.at("Cut steel")->get_ActualStop(), At(2040, 1, 2, 17));
  EXPECT_EQ(tasks.at("Weld frame")->get_ActualStart(), At(2040, 1, 3, 8));
  EXPECT_EQ(tasks.at("Weld frame")->get_ActualStop(), At(2040, 1, 4, 12));
  EXPECT_EQ(tasks.at("Paint frame")->get_ActualStart(), At(2040, 1, 4, 13));
  EXPECT_EQ(tasks.at("Paint frame")->get_ActualStop(), At(2040, 1, 4, 17));
  EXPECT_EQ(tasks.at("Paint frame")->get_Start(), At(2040, 1, 4, 13));
  EXPECT_EQ(tasks.at("Paint frame")->get_Stop(), At(2040, 1, 4, 17));
  // Start and Stop are separate from the actual dates: here they still lie in December 2039, while
  // the actual ones are in January 2040.
  EXPECT_EQ(tasks.at("Cut steel")->get_Start(), At(2039, 12, 12, 8));
  EXPECT_EQ(tasks.at("Weld frame")->get_Stop(), At(2039, 12, 14, 12));
}

}  // namespace
}  // namespace zelqo
