// TXmlExport: writes one project as a Microsoft Project XML file: the project's name and
// window, the calendars and resources it uses (each once, parents before children), every
// task in the project's task order with its predecessor links, and one assignment per
// requirement that names a resource. Calendars travel without working times.
//
//   TXmlExport exporter;
//   exporter.Progress = [](TXmlWrapper&, const Ref<IBaseInterface>& source, pugi::xml_node element, bool&) {...};
//   exporter.LoadFrom(projectDataModel);   // builds the document in memory
//   exporter.SaveTo(u"plan.xml");          // writes it, indented
//
// The progress handler sees the project first, then every calendar, resource and task with
// the element written for it, so it can add fields of its own there.
//
// Lifetime: not reference counted; the used-object lists hold the project's own objects
// until the next LoadFrom. Thread rules: the caller's thread.
#pragma once

#include <unordered_set>

#include <pugixml.hpp>

#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/mspdi/TXmlWrapper.h"

namespace zelqo {

class TXmlExport : public TXmlWrapper {
 public:
  TXmlExport();

  // Builds a new document from the project; an earlier one is dropped.
  void LoadFrom(const Ref<IProjectDataModel>& projectDataModel);
  // Writes the document LoadFrom built; CException "Document not loaded." before that.
  void SaveTo(const CString& fileName);

  bool DoExportProgress(const Ref<IBaseInterface>& source, pugi::xml_node destination) override;

  TExportProgress Progress;

 private:
  void CollectUsedObjects(const Ref<IProject>& project);
  void AddCalendar(const Ref<ICalendar>& calendar);
  void AddResource(const Ref<IResource>& resource);
  void ExportCalendars();
  void ExportResources();
  void ExportTasks(const Ref<IProject>& project);

  Ref<ICalendarList> UsedCalendars_;
  Ref<IResourceList> UsedResources_;
  // Objects already collected: a resource met again need not be searched for in the list.
  std::unordered_set<IBaseInterface*> Collected_;
};

}  // namespace zelqo
