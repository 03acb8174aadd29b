#pragma once
// zelqo-service as its own process, as an operator runs it: started with posix_spawn, its
// standard output read line by line, stopped with SIGTERM when this goes (or killed with
// SIGKILL, paused with SIGSTOP, on request). The program is build_paths::ServiceProgram, the
// seed build_paths::ServiceSeed, both given by the build of the test or benchmark that includes
// this.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/testing/BuildPaths.h"

extern char** environ;

namespace zelqo::testing {

class ServiceProcess {
 public:
  // Started with these arguments; nothing is read yet.
  explicit ServiceProcess(std::vector<std::string> arguments) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    arguments.insert(arguments.begin(), build_paths::ServiceProgram);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int failed = posix_spawn(&Pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed != 0) {
      close(out[0]);
      Pid_ = 0;
      throw std::runtime_error("cannot start " + arguments[0]);
    }
    Output_ = fdopen(out[0], "r");
  }
  ~ServiceProcess() {
    End(SIGTERM);
    if (Output_ != nullptr) fclose(Output_);
  }
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  // The arguments that serve db with the test seed on a free port.
  static std::vector<std::string> OnFreePort(const std::string& db) {
    return {"--port", "0", "--db", db, "--seed", build_paths::ServiceSeed};
  }

  // The next line the program prints, with its line feed; empty at its end.
  std::string ReadLine() {
    char line[512];
    return fgets(line, sizeof line, Output_) != nullptr ? std::string(line) : std::string();
  }
  // Reads on until the program says where it listens ("Seed skipped: ..." may come first);
  // throws when it ends without saying so.
  void WaitUntilListening() {
    static const std::string kPrefix = "Listening on 127.0.0.1 port ";
    for (std::string line = ReadLine(); !line.empty(); line = ReadLine())
      if (line.starts_with(kPrefix)) {
        Port_ = std::stoi(line.substr(kPrefix.size()));
        return;
      }
    throw std::runtime_error("zelqo-service printed no port");
  }
  int Port() const { return Port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(Port_) + "/handler.ashx/bin"; }
  pid_t Pid() const { return Pid_; }

  void Kill() { End(SIGKILL); }
  // Stops the process where it is (SIGSTOP): it takes connections into its listen queue but
  // reads nothing.
  void Pause() { kill(Pid_, SIGSTOP); }
  // Lets a paused process go on (SIGCONT).
  void Resume() { kill(Pid_, SIGCONT); }

 private:
  void End(int signal) {
    if (Pid_ == 0) return;
    kill(Pid_, signal);
    // A paused process takes its signal once it goes on.
    kill(Pid_, SIGCONT);
    int status = 0;
    waitpid(Pid_, &status, 0);
    Pid_ = 0;
  }

  pid_t Pid_ = 0;
  int Port_ = 0;
  FILE* Output_ = nullptr;
};

// A service over db on a free port, listening once constructed.
class ListeningService : public ServiceProcess {
 public:
  explicit ListeningService(const std::string& db) : ServiceProcess(OnFreePort(db)) { WaitUntilListening(); }
};

}  // namespace zelqo::testing
