/*
 * Parses an instance line by line into plain job and capacity vectors, and turns them into
 * resources, tasks, links and requirements only once the whole file has been read. The counts in
 * the header lines size the tables, so they must come before the sections that use them. A
 * separate reader turns a table of best-known makespans into a map.
 */
#include "Psplib.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace zelqo::bench {

namespace {

struct Job {
  int Duration = 0;
  std::vector<int> Successors;
  std::vector<int> Demands;
};

bool StartsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

// The integer after the last colon of a header line.
int NumberAfterColon(const std::string& line) {
  // Without a colon, rfind gives npos, and adding 1 wraps to 0: the whole line is read.
  std::istringstream in(line.substr(line.rfind(':') + 1));
  int n = 0;
  in >> n;
  return n;
}

}  // namespace

bool LoadPsplibInstance(const std::string& file, ProjectBuilder& b) {
  std::ifstream in(file);
  if (!in) return false;
  int jobCount = 0, resourceCount = 0;
  std::vector<Job> jobs;
  std::vector<int> capacities;
  std::string line;
  while (std::getline(in, line)) {
    if (StartsWith(line, "jobs (incl. supersource/sink )")) {
      jobCount = NumberAfterColon(line);
      jobs.resize(static_cast<size_t>(jobCount));
    } else if (StartsWith(line, "  - renewable")) {
      std::istringstream fields(line.substr(line.find(':') + 1));
      fields >> resourceCount;
    } else if (StartsWith(line, "PRECEDENCE RELATIONS:")) {
      std::getline(in, line);  // column titles
      // The count is tested before getline, so the line after the table is left for the outer
      // loop.
      for (int i = 0; i < jobCount && std::getline(in, line); ++i) {
        std::istringstream fields(line);
        int job = 0, modes = 0, count = 0;
        fields >> job >> modes >> count;
        // Job numbers start at 1 and index the vector as job - 1. A blank row leaves job at 0 and
        // rejects the file here.
        if (job < 1 || job > jobCount) return false;
        for (int s = 0, next = 0; s < count && fields >> next; ++s) jobs[static_cast<size_t>(job - 1)].Successors.push_back(next);
      }
    } else if (StartsWith(line, "REQUESTS/DURATIONS:")) {
      std::getline(in, line);  // column titles
      std::getline(in, line);  // dashes
      for (int i = 0; i < jobCount && std::getline(in, line); ++i) {
        std::istringstream fields(line);
        int job = 0, mode = 0;
        fields >> job >> mode;
        if (job < 1 || job > jobCount) return false;
        Job& j = jobs[static_cast<size_t>(job - 1)];
        fields >> j.Duration;
        // Demands missing from a short row stay 0, and a zero demand makes no requirement later.
        j.Demands.assign(static_cast<size_t>(resourceCount), 0);
        for (int& d : j.Demands) fields >> d;
      }
    } else if (StartsWith(line, "RESOURCEAVAILABILITIES:")) {
      std::getline(in, line);  // column titles
      std::getline(in, line);
      std::istringstream fields(line);
      capacities.assign(static_cast<size_t>(resourceCount), 0);
      for (int& c : capacities) fields >> c;
    }
  }
  // Resources without an availability section are rejected; an instance that declares no resources
  // passes, as 0 equals 0. The builder is still untouched here.
  if (jobCount == 0 || static_cast<int>(capacities.size()) != resourceCount) return false;

  std::vector<Ref<IResource>> resources;
  for (int c : capacities) resources.push_back(b.AddResource(c, nullptr));
  std::vector<Ref<ITask>> tasks;
  for (const Job& j : jobs) tasks.push_back(b.AddTask(CTimeSpan(j.Duration * CTimeSpan::TicksPerHour)));
  // Runs after every task exists, because a successor may be a later job: successor 3 of job 1
  // links tasks[0] to tasks[2].
  for (size_t i = 0; i < jobs.size(); ++i) {
    for (int s : jobs[i].Successors)
      if (s >= 1 && s <= jobCount) b.Link(tasks[i], tasks[static_cast<size_t>(s - 1)]);
    for (size_t r = 0; r < jobs[i].Demands.size(); ++r)
      if (jobs[i].Demands[r] > 0) b.Require(tasks[i], resources[r], jobs[i].Demands[r]);
  }
  return true;
}

std::map<std::pair<int, int>, int> LoadBestKnown(const std::string& file) {
  std::map<std::pair<int, int>, int> best;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int parameter = 0, instance = 0, makespan = 0;
    // Rows that do not start with three integers, such as titles, are skipped. A repeated pair
    // keeps its last makespan.
    if (fields >> parameter >> instance >> makespan) best[{parameter, instance}] = makespan;
  }
  return best;
}

}  // namespace zelqo::bench
