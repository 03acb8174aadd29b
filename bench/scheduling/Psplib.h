// PSPLIB single-mode instances (.sm) as projects: one period is one hour, a renewable
// resource of capacity k is a resource with availability k around the clock, a job's demand
// is the units it requires, and precedence relations are finish-start links. Also the
// best-known makespans of the "solutionlist" tables.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "ProjectBuilder.h"

namespace zelqo::bench {

// Builds the instance in file into b; false (with nothing built) when the file cannot be read.
bool LoadPsplibInstance(const std::string& file, ProjectBuilder& b);

// Best-known makespan per (parameter set, instance) of a solution-list table; empty when the
// file cannot be read.
std::map<std::pair<int, int>, int> LoadBestKnown(const std::string& file);

}  // namespace zelqo::bench
