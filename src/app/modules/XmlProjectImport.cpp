#include "app/modules/XmlProjectImport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

#include "app/crash/CheckMessage.h"
#include "app/modules/TGanttDataModule.h"
#include "app/modules/TdmMaster.h"
#include "framework/threading/EventPump.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/mspdi/XmlInterfaces.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {

CString CountOf(int32_t count) { return CString(std::to_string(count)); }

template <class List>
int32_t ItemsOf(const Ref<List>& list) {
  return list ? list->Count() : 0;
}

template <class List>
CString CountOf(const Ref<List>& list) {
  return list ? CountOf(list->Count()) : CString(u"0");
}

CTimeSpan Minutes(int32_t minutes) { return CTimeSpan(static_cast<int64_t>(minutes) * CTimeSpan::TicksPerMinute); }

// The whole number a project element of the file holds, when it is there. A fraction is
// rounded to the nearest whole number (TaskJuggler writes DaysPerMonth 21.72: a month of 22
// working days); what is no number raises ImportException naming file, element and value.
std::optional<int32_t> WholeNumberAt(const TXmlImport& importer, const std::string& file, const char* element) {
  std::u16string path = u"/ns:Project/ns:";
  for (const char* c = element; *c; ++c) path += static_cast<char16_t>(*c);
  if (!importer.Exists(path)) return std::nullopt;
  const CString text = TXmlWrapper::SafeString(importer.Document()->Root(), path, false);
  const auto refuse = [&] {
    return ImportException(CString((file + ": /Project/" + element + ": '" + text.ToUtf8() + "' is not a number").c_str()));
  };
  double value = 0;
  try {
    value = TXmlWrapper::ParseUnits(text);
  } catch (const Exception&) {
    throw refuse();
  }
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<int32_t>::max()) throw refuse();
  return static_cast<int32_t>(std::lround(value));
}

}  // namespace

TXmlProjectImport::TXmlProjectImport() = default;
TXmlProjectImport::~TXmlProjectImport() = default;

std::unique_ptr<TXmlImport> TXmlProjectImport::ReadFile(const CString& fileName) {
  auto importer = std::make_unique<TXmlImport>();
  // The program's one source: the project's ID and the master data's come from it too.
  importer->NewObjectID = &TdmMaster::NextObjectID;
  importer->Progress = [this](TXmlWrapper&, const Ref<IBaseInterface>& item, ImportStatus status, bool&) {
    Progress(item, status);
  };
  importer->TaskLoaded = [](TXmlWrapper&, const Ref<ITask>& xmlTask, const Ref<ITask>& projectTask, bool&) {
    const Ref<IXmlTask> fileTask = Query<IXmlTask>(xmlTask);
    const Ref<IExtendedTask> task = Query<IExtendedTask>(projectTask);
    if (!fileTask || !task) return;
    const CString notes = TXmlWrapper::SafeString(fileTask->get_Node(), u"Notes", true);
    task->set_Comments(notes.IsNull() ? CString::Empty() : notes);
  };
  importer->CalendarLoaded = [](TXmlWrapper&, const Ref<ICalendar>&, const Ref<ICalendar>&, bool&) {};
  importer->ResourceLoaded = [](TXmlWrapper&, const Ref<IResource>&, const Ref<IResource>&, bool&) {};
  importer->LoadFrom(fileName);
  // Read now, so that a value the project cannot take refuses the file before anything is made.
  const std::string file = fileName.ToUtf8();
  MinutesPerDay_ = WholeNumberAt(*importer, file, "MinutesPerDay");
  MinutesPerWeek_ = WholeNumberAt(*importer, file, "MinutesPerWeek");
  DaysPerMonth_ = WholeNumberAt(*importer, file, "DaysPerMonth");
  return importer;
}

ImportPreview TXmlProjectImport::Load(const CString& fileName) {
  FileName_ = CString();
  ImportPreview preview{CString::Empty(), CString::Empty(), CString::Empty(),
                        CString::Empty(), CString::Empty(), CString::Empty()};
  const std::filesystem::path path(fileName.ToUtf8());
  std::error_code error;
  if (CString::IsNullOrEmpty(fileName) || !std::filesystem::is_regular_file(path, error)) return preview;
  Aside([&] {
    // Freed here, aside too: the preview is all the dialog keeps of the file until Import
    // reads it again (a document of 50,000 tasks holds some 120 MB).
    const std::unique_ptr<TXmlImport> importer = ReadFile(fileName);
    const bool named = importer->Exists(u"/ns:Project/ns:Name");
    preview.ProjectName = named ? importer->get_ProjectName() : CString(path.filename().string());
    if (preview.ProjectName.IsNull()) preview.ProjectName = CString::Empty();
    if (importer->Exists(u"/ns:Project/ns:StartDate")) preview.StartDate = importer->get_StartDate().ToString();
    if (importer->Exists(u"/ns:Project/ns:FinishDate")) preview.FinishDate = importer->get_FinishDate().ToString();
    // The calendars are counted only in a file that names its project.
    preview.Calendars = named ? CountOf(importer->get_Calendars()) : CString(u"0");
    preview.Resources = CountOf(importer->get_Resources());
    preview.Tasks = CountOf(importer->get_Tasks());
    FileItems_ = 1 + ItemsOf(importer->get_Calendars()) + ItemsOf(importer->get_Resources()) +
                 ItemsOf(importer->get_Tasks());
  });
  FileName_ = fileName;
  return preview;
}

void TXmlProjectImport::Import(const CString& projectName, const CString& startDate, const CString& finishDate) {
  if (!CanImport()) return;
  CheckProjectName(projectName);
  Imported_ = true;
  // The file's document goes with the import, however it ends: nothing imports it again, and
  // a large file's held some hundred MB until the dialog closed.
  struct DropImporter {
    std::unique_ptr<TXmlImport>& Importer;
    ~DropImporter() { Importer.reset(); }
  } dropImporter{Importer_};
  Lines_ = 0;
  ReadAndTryFile();
  const Ref<TdmMaster> master = dmMaster();
  // Owned here until the space's list takes it; freed when the import fails before that.
  const Ref<TGanttDataModule> module = MakeRef<TGanttDataModule>(master->Application());
  module->Project()->set_ID(CObject(TdmMaster::NextObjectID()));
  Importer_->set_ProjectName(projectName);
  if (!CString::IsNullOrEmpty(startDate)) Importer_->set_StartDate(CDateTime::Parse(startDate));
  if (!CString::IsNullOrEmpty(finishDate)) Importer_->set_FinishDate(CDateTime::Parse(finishDate));
  // The new project is in no window yet, and the service's pushes are held while it is saved.
  EventPumpScope pumping(ProcessMessages, SaveEventInterval);
  Importer_->SaveTo(module->ProjectDataModel->ProjectDataModel());
  AddLine({CString::Empty(), CString(u"Import completed, saving data"), CString::Empty()});
  master->SaveAllUpdates();
  master->AddNewDatamodule(module);
  module->set_OnProgress(ScheduleProgressEventHandler::Of<&TXmlProjectImport::SaveProgress>(this));
  // The merge of the service's answer (a record per task, link and requirement) tells how far
  // it is as it lets the windows' events through: the save's second half.
  pumping.set_Progress([this](int32_t merged, int32_t count) {
    if (OnSaveProgress) OnSaveProgress(50 + static_cast<int32_t>(int64_t{merged} * 50 / count));
  });
  struct ProgressEnds {
    TGanttDataModule& Module;
    ~ProgressEnds() { Module.set_OnProgress({}); }
  } progressEnds{*module};
  module->SaveData();
  // The saved project goes back to what the space's list holds of it; its objects are freed
  // in slices, the windows getting their events in between.
  LetEventsThrough();
  module->Clear();
  AddLine({CString::Empty(), CString(u"done ...."), CString::Empty()});
  // The windows catch up now rather than at the next interval: what follows the import
  // (its message, the dialog's close) holds the GUI thread a while longer.
  if (ProcessMessages) ProcessMessages();
}

void TXmlProjectImport::ReadAndTryFile() {
  Tried_ = 0;
  struct TrialEnds {
    std::atomic<int32_t>& Tried;
    ~TrialEnds() { Tried = -1; }
  } trialEnds{Tried_};
  // Made, tried and freed aside: nothing of the trial is the space's, and a large file's
  // scratch project takes a good part of a second to free.
  Aside([this] {
    Importer_ = ReadFile(FileName_);
    // Into a scratch application, with IDs of the model's own and only counted: what the
    // importer refuses half-way would otherwise leave calendars and resources behind to be saved.
    TImportProgress progress = std::exchange(
        Importer_->Progress,
        [this](TXmlWrapper&, const Ref<IBaseInterface>&, ImportStatus, bool&) { Tried_.fetch_add(1); });
    std::function<int64_t()> ids = std::exchange(Importer_->NewObjectID, &TXmlWrapper::NextID);
    const Ref<IS95Application> scratch = Factory::Instance()->CreateS95Application();
    const Ref<IProject> project = Factory::Instance()->CreateProject(CObject(TXmlWrapper::NextID()));
    project->set_Application(scratch);
    try {
      Importer_->SaveTo(Query<IProjectDataModel>(project));
    } catch (...) {
      project->set_Application(nullptr);
      throw;
    }
    project->set_Application(nullptr);
    Importer_->Progress = std::move(progress);
    Importer_->NewObjectID = std::move(ids);
  });
}

int32_t TXmlProjectImport::TrialPercent() const noexcept {
  const int32_t tried = Tried_.load();
  if (tried < 0) return -1;
  return static_cast<int32_t>(std::min<int64_t>(int64_t{tried} * 100 / std::max(FileItems_, 1), 100));
}

void TXmlProjectImport::CheckProjectName(const CString& projectName) {
  if (CString::IsNullOrEmpty(projectName)) throw ECheckMessage(CString(u"Project name required"));
}

void TXmlProjectImport::Progress(const Ref<IBaseInterface>& item, ImportStatus status) {
  const CString& word = status == ImportStatus(0) ? ImportedWord_ : ExistsWord_;
  if (const Ref<IProject> project = Query<IProject>(item)) {
    TakeProjectFields(item);
    return;
  }
  if (const Ref<ICalendar> calendar = Query<ICalendar>(item))
    AddLine({CalendarKind_, calendar->get_Description(), word});
  else if (const Ref<IResource> resource = Query<IResource>(item))
    AddLine({ResourceKind_, resource->get_Description(), word});
  else if (const Ref<ITask> task = Query<ITask>(item))
    AddLine({TaskKind_, task->get_Description(), word});
}

void TXmlProjectImport::TakeProjectFields(const Ref<IBaseInterface>& project) {
  const Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(project);
  if (!extended) return;
  if (MinutesPerDay_) extended->set_HoursPerDay(Minutes(*MinutesPerDay_));
  if (MinutesPerWeek_) extended->set_HoursPerWeek(Minutes(*MinutesPerWeek_));
  if (DaysPerMonth_) extended->set_DaysPerMonth(*DaysPerMonth_);
}

void TXmlProjectImport::Aside(const std::function<void()>& work) {
  if (RunAside)
    RunAside(work);
  else
    work();
}

void TXmlProjectImport::SaveProgress(TObject*, ScheduleProgressEventArgs* e) {
  if (!OnSaveProgress) return;
  if (e->Position() < 0 || e->MaxPos() <= 0)
    OnSaveProgress(-1);
  else
    OnSaveProgress(static_cast<int32_t>(int64_t{e->Position()} * 50 / e->MaxPos()));
}

void TXmlProjectImport::AddLine(const ImportLine& line) {
  if (OnLine) OnLine(line);
  ++Lines_;
  if (Lines_ % 10 == 0 && ProcessMessages) ProcessMessages();
}

}  // namespace zelqo
