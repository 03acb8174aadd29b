// IMasterDataEditor: what the master data module asks of the calendar, resource and resource
// class editors. An editor works on a copy of a master list and records every change it
// makes to the copy; when the user confirms, the module has it replay the records into the
// master list, whose collectors then see the changes and the module sends them.
//
//   Ref<IMasterDataEditor> editor = Query<IMasterDataEditor>(AppShell()->CreateMasterDataEditor(kind));
//   editor->set_List(copy);
//   if (editor->ShowModal() && editor->get_Updates()->Count() > 0) editor->MergeUpdates(master);
//
// The shell creates editors (IAppShell::CreateMasterDataEditor); the module drops its
// reference when done, which frees the editor. GUI thread.
#pragma once

#include "framework/collections/IList.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"
#include "projectmodel/S95Interfaces.h"

namespace zelqo {

class IMasterDataEditor : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{5D0B8E2A-7C41-4F3B-9E6D-2A8F1C4B7E93}");

  // The list to edit: a copy of the master list (calendars, resources or resource classes).
  virtual void set_List(const Ref<IList>& list) = 0;
  // The resource editor's choice of classes: the master list itself. Other editors ignore it.
  virtual void set_ResourceClassList(const Ref<IS95ResourceClassList>& classes) = 0;
  // The element to select when the editor opens.
  virtual void set_Selected(const CObject& item) = 0;
  // Shows the editor modally; true when the user confirmed with OK.
  virtual bool ShowModal() = 0;
  // The change records of the copy, in the order they were made.
  virtual Ref<IList> get_Updates() = 0;
  // Replays the change records into master, which raises master's change events.
  virtual void MergeUpdates(const Ref<IList>& master) = 0;

 protected:
  ~IMasterDataEditor() = default;
};

}  // namespace zelqo
