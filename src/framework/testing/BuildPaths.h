#pragma once
// Paths the build gives tests, benchmarks and the screens program: the shared test data, the
// seeds of the local service and the programs they start. Each executable gets one generated
// source that defines the paths it was given (zelqo_build_paths in cmake/ZelqoHelpers.cmake),
// instead of compiler definitions on every source: a clone in another folder then compiles
// everything else to the same objects, and the compile cache serves them. A path that the
// executable was not given fails to link.
//
//   std::filesystem::path(build_paths::TestDataDir) / "psplib"

namespace zelqo::build_paths {

extern const char* const TestDataDir;       // the shared test data (MSPDI files, PSPLIB)
extern const char* const DemoDir;           // demo/: the demo seed and settings template
extern const char* const ServiceSeed;       // the local service's own test seed
extern const char* const ServiceProgram;    // zelqo-service
extern const char* const ZelqoProgram;      // zelqo
extern const char* const ScheduleMspdiProgram;  // the whole-run command beside TaskJuggler
extern const char* const AppSeed;           // the application's test space
extern const char* const GanttSeed;
extern const char* const DesktopSeed;
extern const char* const LoginSeed;
extern const char* const StartupSeed;
extern const char* const ProjectSeed;
extern const char* const ReleaseSeed;
extern const char* const ResourceLoadSeed;

}  // namespace zelqo::build_paths
