// The interfaces of the drop-down editors and their popups: IDropDownEditor (the pick list and
// the popup of a TDropDownEditor, set by the tree right after it makes the editor),
// IPopupControl (the popup's editor and the control that fills it) and IPickListPopup (the
// pick list a list popup shows).
#pragma once

#include "framework/collections/IList.h"
#include "grid/TreeIntf.h"

class QWidget;

namespace zelqo {

class IPopupControl : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{FB770159-8C71-4637-8DBE-BD1E290FDA02}");

  // The child that fills the popup; not owned by the caller.
  virtual QWidget* get_EditControl() = 0;
  virtual Ref<ICellEditor> get_Editor() = 0;

 protected:
  ~IPopupControl() = default;
};

class IDropDownEditor : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{5B63864C-1545-4523-9756-C0758D7E674E}");

  // Nil when the popup shows no list (the date editor's).
  virtual Ref<IList> get_PickList() = 0;
  // Does nothing when the popup shows no list.
  virtual void set_PickList(const Ref<IList>& value) = 0;
  virtual Ref<IPopupControl> get_PopupControl() = 0;

 protected:
  ~IDropDownEditor() = default;
};

class IPickListPopup : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{89F69CB3-F9A6-456E-A075-1A9AAB110BF0}");

  virtual Ref<IList> get_PickList() = 0;
  virtual void set_PickList(const Ref<IList>& value) = 0;

 protected:
  ~IPickListPopup() = default;
};

}  // namespace zelqo
