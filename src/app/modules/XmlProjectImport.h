// TXmlProjectImport: what the import dialog decides, without its widgets. It reads a
// Microsoft Project XML file for a preview (name, dates, counts) and imports it once as a new
// project of the space: the calendars and resources it brings are saved to the service with
// the master data, then the project with its tasks.
//
//   TXmlProjectImport import;
//   import.OnLine = [&](const ImportLine& line) { list.add(line); };
//   const ImportPreview preview = import.Load(u"plant.xml");   // empty preview: no file
//   import.Import(preview.ProjectName, preview.StartDate, preview.FinishDate);
//
// The project takes from the file, beside what the importer reads, its hours per day and
// per week ("MinutesPerDay", "MinutesPerWeek"), its days per month and each task's "Notes"
// as the task's comments (a fraction in the first three is rounded to the nearest whole
// minute or day; a value that is no number refuses the file at Load with an ImportException
// naming file, element and value). Import works once per object: CanImport is false afterwards, also
// after a failed import. An empty project name raises ECheckMessage "Project name required"
// and leaves CanImport true. A date text that does not parse raises the conversion error;
// the new project joins the space's list only when everything before its save worked, and a
// file whose content the importer refuses raises its ImportException before anything of it
// joins the space.
//
// A file changed between Load and Import imports as it is at Import; one gone by then raises
// the importer's ImportException naming it.
//
// Lifetime: a plain object of the dialog. Thread rules: the GUI thread (only what is handed to
// RunAside runs elsewhere); dmMaster() must be installed for Import.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "framework/system/CString.h"
#include "scheduler/core/ScheduleEventArgs.h"
#include "projectmodel/mspdi/TXmlImport.h"

namespace zelqo {

struct ImportPreview {
  CString ProjectName;
  CString StartDate;   // the general date pattern of the current culture
  CString FinishDate;
  CString Calendars;   // counts as text; "0" for an absent list
  CString Resources;
  CString Tasks;
};

// A line of the progress list: kind ("C", "R", "T", or empty), the item's text and the
// status word.
struct ImportLine {
  CString Kind;
  CString Item;
  CString Message;
};

class TXmlProjectImport {
 public:
  TXmlProjectImport();
  ~TXmlProjectImport();

  // Drops the previous file; reads fileName when it exists and answers its preview (all
  // texts empty when there is no such file). Errors of the file raise. Only the preview and
  // the file's name stay: Import reads the file again.
  ImportPreview Load(const CString& fileName);
  // A file is loaded and nothing has been imported yet.
  bool CanImport() const noexcept { return !CString::IsNullOrEmpty(FileName_) && !Imported_; }
  void Import(const CString& projectName, const CString& startDate, const CString& finishDate);
  // ECheckMessage "Project name required" for an empty name.
  static void CheckProjectName(const CString& projectName);
  // While Import reads the file again and tries it aside: the share of the file's items tried,
  // in percent (0 while the file is read); -1 at any other time. Any thread: a window's timer
  // asks while the work runs aside, and nothing else shows it moving.
  int32_t TrialPercent() const noexcept;

  // Each progress line as it comes.
  std::function<void(const ImportLine& line)> OnLine;
  // Called at every tenth line, so that the window can repaint; while the new project is
  // made from the file and saved (its records sent, the service's answer merged), whenever
  // SaveEventInterval has passed (a third of the 100 ms in which a window should repaint).
  std::function<void()> ProcessMessages;
  std::chrono::steady_clock::duration SaveEventInterval = std::chrono::milliseconds(30);
  // Runs the long work that touches only the file and a scratch copy (reading the file, the
  // trial import), returning when it has ended, so that the windows repaint meanwhile; its
  // exceptions pass on. Unset: the work runs at once.
  std::function<void(const std::function<void()>& work)> RunAside;
  // The save of the new project as it goes, in percent: its records sent make the first half
  // (told at every tenth), the merge of the service's answer the second (told as the windows
  // get their events); -1 when the save has ended.
  std::function<void(int32_t percent)> OnSaveProgress;

 private:
  void SaveProgress(TObject* sender, ScheduleProgressEventArgs* e);
  void Progress(const Ref<IBaseInterface>& item, ImportStatus status);
  void TakeProjectFields(const Ref<IBaseInterface>& project);
  // The file read into a new importer with the dialog's handlers, and the project fields
  // it holds taken; errors of the file raise.
  std::unique_ptr<TXmlImport> ReadFile(const CString& fileName);
  // Reads the loaded file again into Importer_ and imports it into a scratch application
  // first: a file the importer refuses half-way raises before anything joins the space.
  void ReadAndTryFile();
  void AddLine(const ImportLine& line);
  void Aside(const std::function<void()>& work);

  // The words the lines repeat, made once for all of them: a file's lines are tens of thousands.
  const CString CalendarKind_{u"C"}, ResourceKind_{u"R"}, TaskKind_{u"T"};
  const CString ImportedWord_{u"imported"}, ExistsWord_{u"item already exists"};

  // The file Load previewed; Import's importer, while it runs.
  CString FileName_;
  std::unique_ptr<TXmlImport> Importer_;
  // The file's project fields, read with the file.
  std::optional<int32_t> MinutesPerDay_, MinutesPerWeek_, DaysPerMonth_;
  bool Imported_ = false;
  int32_t Lines_ = 0;
  // The file's project, calendars, resources and tasks, counted at Load; the trial's items
  // made so far, -1 while no trial runs.
  int32_t FileItems_ = 0;
  std::atomic<int32_t> Tried_{-1};
};

}  // namespace zelqo
