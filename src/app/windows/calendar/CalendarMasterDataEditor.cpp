#include "app/windows/calendar/CalendarMasterDataEditor.h"

#include <memory>

#include "app/modules/MasterDataEditor.h"
#include "app/windows/calendar/TfrmCalendarEditor.h"
#include "forms/services/ModalRunner.h"

namespace zelqo {

namespace {

class CalendarMasterDataEditor : public Implements<TBaseInterfacedObject, IMasterDataEditor> {
 public:
  explicit CalendarMasterDataEditor(QWidget* owner) : Form_(std::make_unique<TfrmCalendarEditor>(owner)) {}

  void set_List(const Ref<IList>& list) override { Form_->set_CalendarList(Query<ICalendarList>(list)); }
  void set_ResourceClassList(const Ref<IS95ResourceClassList>&) override {}
  // The module names a calendar of the master list: the editor selects its copy.
  void set_Selected(const CObject& item) override {
    Ref<ICalendar> calendar = item.GetKind() == System_Interface ? Query<ICalendar>(item.ToInterface()) : nullptr;
    Ref<ICalendarList> copy = Form_->get_CalendarList();
    if (calendar && copy) Form_->set_Selected(copy->Lookup(calendar->get_ID()));
  }
  bool ShowModal() override { return RunModal(*Form_) == QDialog::Accepted; }
  Ref<IList> get_Updates() override { return Form_->get_Updates(); }
  void MergeUpdates(const Ref<IList>& master) override { Form_->MergeCalendarUpdates(Query<ICalendarList>(master)); }

 private:
  std::unique_ptr<TfrmCalendarEditor> Form_;
};

}  // namespace

Ref<IInterface> CreateCalendarMasterDataEditor(QWidget* owner) {
  return Ref<IInterface>(MakeRef<CalendarMasterDataEditor>(owner));
}

}  // namespace zelqo
