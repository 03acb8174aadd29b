// The binary message codec on a generated project: one Project with n Tasks (20-character
// descriptions, every date set), n Dependencies and n ResourceRequirements with one property
// condition each. Encode and decode are measured apart, with and without deflate.
// Counters: bytes_per_second of raw body, raw and stored bytes per task (task + its link +
// its requirement). Goals: 50 MB/s each way without deflate, at most 1 KB raw per task, and
// 1,000 to 10,000 tasks within 12 times the time.
// The generated project is built task by task (a task, its link, its requirement), so its
// three arrays lie interleaved in memory; BM_ContractEncodeRead encodes the same project as
// a reader delivers it (each array in one run, as the service's answers are built).
// The process runs on the heap the client and the service use (HugePageHeap.h).
#include <benchmark/benchmark.h>

#include "StartOnce.h"
#include "framework/system/HugePageHeap.h"
#include "framework/system/CTimeSpan.h"
#include "remote/contract/MessageValues.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "remote/contract/remoting/TROBinMessage.h"

namespace zelqo::contract {
namespace {

// The heap as the client and the service have it, before anything is allocated.
[[maybe_unused]] const bool HugePageHeap = (UseHugePageHeap(), true);

Ref<DateTime64> Date(int64_t ticks) {
  Ref<DateTime64> d = MakeRef<DateTime64>();
  d->set_Ticks(ticks);
  return d;
}

Ref<Timespan> Span(int64_t ticks) {
  Ref<Timespan> s = MakeRef<Timespan>();
  s->set_Ticks(ticks);
  return s;
}

Ref<Project> MakeProject(int tasks) {
  constexpr int64_t Base = 639'000'000'000'000'000;  // a date in 2026, in ticks
  Ref<Project> project = MakeRef<Project>();
  project->set_ID(1);
  project->set_Description(u"Generated project");
  project->set_Start(Date(Base));
  for (int i = 0; i < tasks; ++i) {
    int64_t start = Base + i * CTimeSpan::TicksPerHour;
    Ref<Task> task = project->get_Tasks()->Add();
    task->set_ID(i + 1);
    task->set_ProjectID(1);
    task->set_Description(u"Task description 000");  // 20 characters
    task->set_Start(Date(start));
    task->set_ActualStart(Date(start));
    task->set_Stop(Date(start + 8 * CTimeSpan::TicksPerHour));
    task->set_ActualStop(Date(start + 8 * CTimeSpan::TicksPerHour));
    task->set_ConstraintDate(Date(start));
    task->set_Duration(Span(8 * CTimeSpan::TicksPerHour));
    task->set_SortOrder(i);

    Ref<Dependency> link = project->get_Dependencies()->Add();
    link->set_ID(i + 1);
    link->set_ProjectID(1);
    link->set_TaskID(i + 1);
    link->set_PredecessorID(i);
    link->set_Lag(Span(0));

    Ref<ResourceRequirement> requirement = project->get_ResourceRequirements()->Add();
    requirement->set_ID(i + 1);
    requirement->set_ProjectID(1);
    requirement->set_TaskID(i + 1);
    requirement->set_ResourceClassID(3);
    requirement->set_Units(1.0);
    requirement->set_Duration(Span(8 * CTimeSpan::TicksPerHour));
    requirement->set_WorkRemaining(Span(8 * CTimeSpan::TicksPerHour));
    Ref<ResourceRequirementPropertyValue> condition = requirement->get_Properties()->Add();
    condition->set_ID(i + 1);
    condition->set_PropertyID(4);
    condition->set_Value(u"Welding");
  }
  return project;
}

void Encode(TROBinMessage& message, const Ref<Project>& project) {
  message.Initialize(TROMessageKind::Response, {}, "ZelqoServiceLibrary", "ZelqoService", "Project");
  message.WriteStruct("Result", project, Project::StaticClass());
}

void Report(benchmark::State& state, size_t raw, size_t stored) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * raw));
  state.counters["raw_per_task"] = static_cast<double>(raw) / static_cast<double>(state.range(0));
  state.counters["stored_per_task"] = static_cast<double>(stored) / static_cast<double>(state.range(0));
}

void BM_ContractEncode(benchmark::State& state) {
  bench::StartContractOnce();
  Ref<Project> project = MakeProject(static_cast<int>(state.range(0)));
  bool deflate = state.range(1) != 0;
  size_t raw = 0, stored = 0;
  // One message per channel, as a client sends its calls: its buffer is reused.
  TROBinMessage message;
  for (auto _ : state) {
    Encode(message, project);
    raw = message.Body().size();
    stored = raw;
    if (deflate) {
      ByteArray bytes = message.ToBytes();
      stored = bytes.size() - TROBinMessage::EnvelopeSize;
      benchmark::DoNotOptimize(bytes.data());
    }
    benchmark::DoNotOptimize(message.Body().data());
  }
  Report(state, raw, stored);
}

void BM_ContractDecode(benchmark::State& state) {
  bench::StartContractOnce();
  TROBinMessage encoded;
  Encode(encoded, MakeProject(static_cast<int>(state.range(0))));
  bool deflate = state.range(1) != 0;
  ByteArray bytes = encoded.ToBytes();
  size_t raw = encoded.Body().size();
  size_t stored = deflate ? bytes.size() - TROBinMessage::EnvelopeSize : raw;
  for (auto _ : state) {
    TROBinMessage message;
    if (deflate)
      message.ReadFromBytes(bytes);
    else
      message.ReadFromBody(TROMessageKind::Response, encoded.Body());
    Ref<TROComplexType> project;
    message.ReadStruct("Result", Project::StaticClass(), project);
    message.CheckEnd();
    benchmark::DoNotOptimize(project.get());
  }
  Report(state, raw, stored);
}

void BM_ContractEncodeRead(benchmark::State& state) {
  bench::StartContractOnce();
  TROBinMessage encoded;
  Encode(encoded, MakeProject(static_cast<int>(state.range(0))));
  TROBinMessage reader;
  reader.ReadFromBody(TROMessageKind::Response, encoded.Body());
  Ref<Project> project = ReadStructAs<Project>(reader, "Result");
  TROBinMessage message;
  for (auto _ : state) {
    Encode(message, project);
    benchmark::DoNotOptimize(message.Body().data());
  }
  Report(state, message.Body().size(), message.Body().size());
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int deflate : {0, 1})
    for (int n : {1000, 10000}) b->Args({n, deflate});
  b->ArgNames({"tasks", "deflate"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ContractEncode)->Apply(Sizes);
BENCHMARK(BM_ContractDecode)->Apply(Sizes);
BENCHMARK(BM_ContractEncodeRead)->Args({1000, 0})->Args({10000, 0})->ArgNames({"tasks", "deflate"})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelqo::contract
