#include "app/modules/XmlProjectImport.h"

#include <filesystem>

#include "app/crash/CheckMessage.h"
#include "app/modules/TGanttDataModule.h"
#include "app/modules/TdmMaster.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/mspdi/XmlInterfaces.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {

CString CountOf(int32_t count) { return CString(std::to_string(count)); }

template <class List>
CString CountOf(const Ref<List>& list) {
  return list ? CountOf(list->Count()) : CString(u"0");
}

CTimeSpan Minutes(int32_t minutes) { return CTimeSpan(static_cast<int64_t>(minutes) * CTimeSpan::TicksPerMinute); }

}  // namespace

TXmlProjectImport::TXmlProjectImport() = default;
TXmlProjectImport::~TXmlProjectImport() = default;

ImportPreview TXmlProjectImport::Load(const CString& fileName) {
  Importer_.reset();
  ImportPreview preview{CString::Empty(), CString::Empty(), CString::Empty(),
                        CString::Empty(), CString::Empty(), CString::Empty()};
  const std::filesystem::path path(fileName.ToUtf8());
  std::error_code error;
  if (CString::IsNullOrEmpty(fileName) || !std::filesystem::is_regular_file(path, error)) return preview;
  auto importer = std::make_unique<TXmlImport>();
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

  const bool named = importer->Exists(u"/ns:Project/ns:Name");
  preview.ProjectName = named ? importer->get_ProjectName() : CString(path.filename().string());
  if (preview.ProjectName.IsNull()) preview.ProjectName = CString::Empty();
  if (importer->Exists(u"/ns:Project/ns:StartDate")) preview.StartDate = importer->get_StartDate().ToString();
  if (importer->Exists(u"/ns:Project/ns:FinishDate")) preview.FinishDate = importer->get_FinishDate().ToString();
  // The calendars are counted only in a file that names its project.
  preview.Calendars = named ? CountOf(importer->get_Calendars()) : CString(u"0");
  preview.Resources = CountOf(importer->get_Resources());
  preview.Tasks = CountOf(importer->get_Tasks());
  Importer_ = std::move(importer);
  return preview;
}

void TXmlProjectImport::Import(const CString& projectName, const CString& startDate, const CString& finishDate) {
  if (!CanImport()) return;
  CheckProjectName(projectName);
  Imported_ = true;
  Lines_ = 0;
  const Ref<TdmMaster> master = dmMaster();
  // Owned here until the space's list takes it; freed when the import fails before that.
  const Ref<TGanttDataModule> module = MakeRef<TGanttDataModule>(master->Application());
  module->Project()->set_ID(CObject(TdmMaster::NextObjectID()));
  Importer_->set_ProjectName(projectName);
  if (!CString::IsNullOrEmpty(startDate)) Importer_->set_StartDate(CDateTime::Parse(startDate));
  if (!CString::IsNullOrEmpty(finishDate)) Importer_->set_FinishDate(CDateTime::Parse(finishDate));
  Importer_->SaveTo(module->ProjectDataModel->ProjectDataModel());
  AddLine({CString::Empty(), CString(u"Import completed, saving data"), CString::Empty()});
  master->SaveAllUpdates();
  master->AddNewDatamodule(module);
  module->SaveData();
  module->Clear();
  AddLine({CString::Empty(), CString(u"done ...."), CString::Empty()});
}

void TXmlProjectImport::CheckProjectName(const CString& projectName) {
  if (CString::IsNullOrEmpty(projectName)) throw ECheckMessage(CString(u"Project name required"));
}

void TXmlProjectImport::Progress(const Ref<IBaseInterface>& item, ImportStatus status) {
  const CString word(status == ImportStatus(0) ? u"imported" : u"item already exists");
  if (const Ref<IProject> project = Query<IProject>(item)) {
    TakeProjectFields(item);
    return;
  }
  if (const Ref<ICalendar> calendar = Query<ICalendar>(item))
    AddLine({CString(u"C"), calendar->get_Description(), word});
  else if (const Ref<IResource> resource = Query<IResource>(item))
    AddLine({CString(u"R"), resource->get_Description(), word});
  else if (const Ref<ITask> task = Query<ITask>(item))
    AddLine({CString(u"T"), task->get_Description(), word});
}

void TXmlProjectImport::TakeProjectFields(const Ref<IBaseInterface>& project) {
  const Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(project);
  if (!extended) return;
  const pugi::xml_node root = Importer_->Document()->Root();
  const auto integerAt = [&](std::u16string_view path) {
    return TXmlWrapper::ParseInteger(TXmlWrapper::SafeString(root, path, false));
  };
  if (Importer_->Exists(u"/ns:Project/ns:MinutesPerDay"))
    extended->set_HoursPerDay(Minutes(integerAt(u"/ns:Project/ns:MinutesPerDay")));
  if (Importer_->Exists(u"/ns:Project/ns:MinutesPerWeek"))
    extended->set_HoursPerWeek(Minutes(integerAt(u"/ns:Project/ns:MinutesPerWeek")));
  if (Importer_->Exists(u"/ns:Project/ns:DaysPerMonth"))
    extended->set_DaysPerMonth(integerAt(u"/ns:Project/ns:DaysPerMonth"));
}

void TXmlProjectImport::AddLine(const ImportLine& line) {
  if (OnLine) OnLine(line);
  ++Lines_;
  if (Lines_ % 10 == 0 && ProcessMessages) ProcessMessages();
}

}  // namespace zelqo
