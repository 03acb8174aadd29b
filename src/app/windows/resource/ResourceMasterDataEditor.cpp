/*
 * Lets the master data module drive the resource editor dialog through IMasterDataEditor. The
 * adapter owns the dialog and forwards to it: the lists are handed in, ShowModal runs it, and
 * MergeUpdates replays the recorded changes into the list it is given. The factory returns a bare
 * IInterface, so a caller queries it for the editor interface.
 */
#include "app/windows/resource/ResourceMasterDataEditor.h"

#include <memory>

#include "app/modules/MasterDataEditor.h"
#include "app/windows/resource/TfrmResourceEditor.h"
#include "forms/services/ModalRunner.h"

namespace zelqo {

namespace {

class ResourceMasterDataEditor : public Implements<TBaseInterfacedObject, IMasterDataEditor> {
 public:
  explicit ResourceMasterDataEditor(QWidget* owner) : Form_(std::make_unique<TfrmResourceEditor>(owner)) {}

  void set_List(const Ref<IList>& list) override { Form_->set_ResourceList(Query<IResourceList>(list)); }
  void set_ResourceClassList(const Ref<IS95ResourceClassList>& classes) override {
    Form_->set_ResourceClassList(classes);
  }
  // The editor opens on its first resource whatever was asked.
  void set_Selected(const CObject&) override {}
  // Any result other than Accepted is reported as false.
  bool ShowModal() override { return RunModal(*Form_) == QDialog::Accepted; }
  Ref<IList> get_Updates() override { return Form_->get_Updates(); }
  void MergeUpdates(const Ref<IList>& master) override { Form_->MergeResourceUpdates(Query<IResourceList>(master)); }

 private:
  std::unique_ptr<TfrmResourceEditor> Form_;
};

}  // namespace

Ref<IInterface> CreateResourceMasterDataEditor(QWidget* owner) {
  return Ref<IInterface>(MakeRef<ResourceMasterDataEditor>(owner));
}

}  // namespace zelqo
