// The import of a large file, pinned by a digest of everything it makes: every task with its
// place in the outline and its fields, every link and every requirement, in list order. The
// digest was taken from the import as it stood before its reading was made faster; any change
// to what the import builds changes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/system/IFormatProvider.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/mspdi/TXmlImport.h"
#include "projectmodel/testing/ModelProject.h"
#include "projectmodel/testing/TempFile.h"

namespace zelqo {
namespace {

using testing::ModelProject;
using testing::TempFile;

constexpr int Tasks = 50'000;
constexpr int Resources = 5;

// A fixed pseudo-random sequence (the LCG of Numerical Recipes), so the file is the same on
// every machine.
class Sequence {
 public:
  uint32_t Next(uint32_t bound) {
    State_ = State_ * 1664525U + 1013904223U;
    return (State_ >> 8) % bound;
  }

 private:
  uint32_t State_ = 12345;
};

// Outline levels 1 to 4 (a task at most one below the one before it), one or two links to
// any other task of every relation and lags of both signs, up to two assignments with
// fractional units.
std::string LargeFile() {
  Sequence random;
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
      "<Name>Large</Name><StartDate>2026-03-02T08:00:00</StartDate><FinishDate>2027-03-02T17:00:00</FinishDate>"
      "<CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID><Name>Standard</Name>"
      "<BaseCalendarUID>-1</BaseCalendarUID></Calendar></Calendars><Resources>";
  for (int r = 1; r <= Resources; ++r)
    xml += "<Resource><UID>" + std::to_string(r) + "</UID><Name>Resource " + std::to_string(r) +
           "</Name><CalendarUID>1</CalendarUID></Resource>";
  xml += "</Resources><Tasks><Task><UID>0</UID><Name>Large</Name><OutlineLevel>0</OutlineLevel>"
         "<Start>2026-03-02T08:00:00</Start><Finish>2027-03-02T17:00:00</Finish><PercentComplete>0</PercentComplete>"
         "<Duration>PT0H0M0S</Duration><Priority>500</Priority></Task>";
  std::string assignments;
  int level = 1;
  int assignmentUID = 1;
  for (int i = 1; i <= Tasks; ++i) {
    const std::string uid = std::to_string(i);
    level = i == 1 ? 1 : 1 + static_cast<int>(random.Next(static_cast<uint32_t>(std::min(level + 1, 4))));
    const int day = 2 + static_cast<int>(random.Next(20));
    char start[32];
    std::snprintf(start, sizeof start, "2026-03-%02dT08:00:00", day);
    xml += "<Task><UID>" + uid + "</UID><Name>Task " + uid + "</Name><OutlineLevel>" + std::to_string(level) +
           "</OutlineLevel><Start>" + start + "</Start><Finish>2026-03-31T17:00:00</Finish><PercentComplete>" +
           std::to_string(random.Next(101)) + "</PercentComplete><Duration>PT" + std::to_string(1 + random.Next(80)) +
           "H30M0S</Duration><Priority>" + std::to_string(random.Next(1000)) + "</Priority>";
    const int links = 1 + static_cast<int>(random.Next(2));
    for (int k = 0; k < links && i > 1; ++k) {
      const int lag = static_cast<int>(random.Next(5400)) - 600;
      xml += "<PredecessorLink><PredecessorUID>" + std::to_string(1 + random.Next(static_cast<uint32_t>(Tasks))) +
             "</PredecessorUID><Type>" + std::to_string(random.Next(4)) +
             "</Type><CrossProject>0</CrossProject><LinkLag>" + std::to_string(lag) +
             "</LinkLag><LagFormat>7</LagFormat></PredecessorLink>";
    }
    xml += "</Task>";
    const int assigned = static_cast<int>(random.Next(3));
    for (int k = 0; k < assigned; ++k) {
      static const char* const units[] = {"0.5", "1", "2", "0.25"};
      assignments += "<Assignment><UID>" + std::to_string(assignmentUID++) + "</UID><TaskUID>" + uid +
                     "</TaskUID><ResourceUID>" + std::to_string(1 + random.Next(Resources)) + "</ResourceUID><Units>" +
                     units[random.Next(4)] + "</Units></Assignment>";
    }
  }
  return xml + "</Tasks><Assignments>" + assignments + "</Assignments></Project>\n";
}

// FNV-1a over lines of text.
class Digest {
 public:
  void Add(const std::string& line) {
    for (const char c : line + "\n") {
      Hash_ ^= static_cast<unsigned char>(c);
      Hash_ *= 1099511628211ULL;
    }
  }
  std::string Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Hash_));
    return text;
  }

 private:
  uint64_t Hash_ = 14695981039346656037ULL;
};

std::string NameOf(const CObject& key) { return Query<ITask>(key.ToInterface())->get_Description().ToUtf8(); }

std::string DigestOf(const Ref<IProject>& project) {
  Digest digest;
  const Ref<ITaskList> tasks = project->get_Tasks();
  for (int32_t i = 0; i < tasks->Count(); ++i) {
    const Ref<ITask> t = tasks->get_Item_task(i);
    digest.Add(t->get_Description().ToUtf8() + " " + std::to_string(t->get_Row()->get_Level()) + " " +
               t->get_Start().ToString(u"s", nullptr).ToUtf8() + " " + t->get_Stop().ToString(u"s", nullptr).ToUtf8() +
               " " + std::to_string(t->get_Duration().Ticks()) + " " + std::to_string(t->get_Priority()) + " " +
               std::to_string(t->get_Progress()));
  }
  const Ref<ITaskDependencyList> links = project->get_Dependencies();
  for (int32_t i = 0; i < links->Count(); ++i) {
    const Ref<ITaskDependency> d = links->get_Item_dependency(i);
    digest.Add(NameOf(d->get_PredecessorID()) + ">" + NameOf(d->get_SuccessorID()) + " " +
               std::to_string(d->get_Relation().ToInteger()) + " " + std::to_string(d->get_Lag().Ticks()));
  }
  const Ref<IResourceRequirementList> requirements = project->get_ResourceRequirements();
  for (int32_t i = 0; i < requirements->Count(); ++i) {
    const Ref<IResourceRequirement> r = requirements->get_Item_requirement(i);
    digest.Add(NameOf(r->get_TaskID()) + "/" + r->get_Resource()->get_Description().ToUtf8() + "/" +
               CObject(r->get_Units()).ToString().ToUtf8() + "/" + std::to_string(Query<IS95ResourceRequirement>(r)->get_Duration().Ticks()));
  }
  return digest.Hex() + " " + std::to_string(tasks->Count()) + " tasks " + std::to_string(links->Count()) +
         " links " + std::to_string(requirements->Count()) + " requirements";
}

TEST(TXmlImportLargeFile, BuildsTheSameModelAsBefore) {
  TempFile file("import-large.xml", LargeFile());
  ModelProject m(u"Target");
  TXmlImport importer;
  importer.LoadFrom(CString(file.Path().c_str()));
  importer.SaveTo(Query<IProjectDataModel>(m.Project));
  EXPECT_EQ(DigestOf(m.Project), "6bc43dfeb2daa4f2 50000 tasks 75959 links 49817 requirements");
}

}  // namespace
}  // namespace zelqo
