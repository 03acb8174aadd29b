// Reading a Microsoft Project XML file of many tasks the way the import does: for every task
// its outline parent, its predecessors by UID and its assignments. Every look-up goes through
// the document's indexes, so the time per task stays flat as the file grows.
#include <benchmark/benchmark.h>

#include <string>

#include "projectmodel/mspdi/MspdiDocument.h"

namespace zelqo {
namespace {

// Tasks in outline levels 1, 2, 3, 2, 3, ...; each linked to the one before it and assigned
// to one resource.
std::shared_ptr<MspdiDocument> BuildDocument(int tasks) {
  std::string xml = "<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks>";
  for (int i = 1; i <= tasks; ++i) {
    const int level = i == 1 ? 1 : 2 + (i % 2);
    xml += "<Task><UID>" + std::to_string(i) + "</UID><OutlineLevel>" + std::to_string(level) + "</OutlineLevel>";
    if (i > 1) xml += "<PredecessorLink><PredecessorUID>" + std::to_string(i - 1) + "</PredecessorUID></PredecessorLink>";
    xml += "</Task>";
  }
  xml += "</Tasks><Assignments>";
  for (int i = 1; i <= tasks; ++i)
    xml += "<Assignment><TaskUID>" + std::to_string(i) + "</TaskUID><ResourceUID>1</ResourceUID></Assignment>";
  xml += "</Assignments></Project>";
  return MspdiDocument::LoadXml(Utf8ToUtf16(xml));
}

void BM_ReadTasksByIndex(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = BuildDocument(n);
    state.ResumeTiming();
    MspdiNodeList tasks(doc, MspdiContainer::Tasks);
    size_t found = 0;
    for (int i = 0; i < tasks.Count(); ++i) {
      const pugi::xml_node task = tasks.Item(i);
      found += static_cast<bool>(doc->OutlineParent(task));
      found += static_cast<bool>(doc->FindByUID(MspdiContainer::Tasks, i));
      found += doc->AssignmentsOf(i + 1).size();
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_ReadTasksByIndex)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace zelqo
