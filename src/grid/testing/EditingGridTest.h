// Tests of the grid's editing run a real TTreeControl (EditingTreeControl: its editing
// operations are the control's own) shown in an active window over items of the class
// TEditItem. Two TEditItem objects with the same Id are equal, as the model's objects are,
// so a copy handed out by EditRowStart stands for the item in its row. The control records
// the row-edit events and answers them as the test sets: refuse, or hand back a copy.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <string>
#include <vector>

#include "framework/collections/CArrayList.h"
#include "framework/system/CDateTime.h"
#include "grid/editors/TCellEditor.h"
#include "grid/testing/ShownGridTest.h"

namespace zelqo::testing {

class TEditItem : public TBaseInterfacedObject {
 public:
  TEditItem() : Id(++LastId) {}

  // A new item with the same Id and values.
  Ref<TEditItem> Copy() const {
    Ref<TEditItem> copy = MakeRef<TEditItem>();
    copy->Id = Id;
    copy->Text = Text;
    copy->Number = Number;
    copy->When = When;
    copy->List = List;
    copy->Other = Other;
    return copy;
  }
  bool Equals(const CObject& other) override {
    if (other.GetKind() != System_Interface || other.IsNull()) return false;
    auto* item = dynamic_cast<TEditItem*>(other.ToInterface()->GetObject());
    return item && item->Id == Id;
  }
  int32_t GetHashCode() override { return Id; }

  static inline int32_t LastId = 0;
  int32_t Id;
  CString Text = CString::Empty();
  int32_t Number = 0;
  CDateTime When;
  Ref<IList> List;
  Ref<IBaseInterface> Other;
};

struct EditItemRegistration {
  EditItemRegistration() {
    RegisterClass<TEditItem, TObject>()
        .Property(u"Text", &TEditItem::Text, &TEditItem::Text)
        .Property(u"Number", &TEditItem::Number, &TEditItem::Number)
        .Property(u"When", &TEditItem::When, &TEditItem::When)
        .Property(u"List", &TEditItem::List, &TEditItem::List)
        .Property(u"Other", &TEditItem::Other, &TEditItem::Other);
  }
  ~EditItemRegistration() { UnregisterClass<TEditItem>(); }
};

inline TEditItem* EditItemOf(const CObject& value) {
  if (value.GetKind() != System_Interface || value.IsNull()) return nullptr;
  return dynamic_cast<TEditItem*>(value.ToInterface()->GetObject());
}

// Items with the texts given, each with a list of two entries and a number.
inline Ref<ObservableCollection> EditItems(std::initializer_list<const char16_t*> texts) {
  Ref<ObservableCollection> items = MakeRef<ObservableCollection>();
  for (const char16_t* text : texts) {
    Ref<TEditItem> item = MakeRef<TEditItem>();
    item->Text = CString(text);
    item->Number = 7;
    item->List = MakeRef<CArrayList>();
    item->List->Add(CObject(1));
    item->List->Add(CObject(2));
    items->Add(CObject(Ref<IBaseInterface>(item)));
  }
  return items;
}

class EditingTreeControl : public RecordingTreeControl {
 public:
  struct RowEdit {
    // EditRowStart: the isEdit argument; EditRowEnd: the row's IsEdit.
    bool IsEdit;
    CObject DataItem;
  };

  EditingTreeControl() {
    set_EditRowStart(RowEditEvent::Of<&EditingTreeControl::OnEditRowStart>(this));
    set_EditRowEnd(RowEditEvent::Of<&EditingTreeControl::OnEditRowEnd>(this));
    set_MouseDown(MouseEventHandler::Of<&EditingTreeControl::OnMouseDownEvent>(this));
  }

  using TTreeControl::get_Editor;
  using TTreeControl::OnPaint;

  bool RefuseRowStart = false;
  bool RefuseRowEnd = false;
  // EditRowStart hands back a copy of the item (for a row edit of an existing item).
  bool CopyOnRowStart = false;
  std::vector<RowEdit> RowStarts;
  std::vector<RowEdit> RowEnds;
  int MouseDowns = 0;

  // The text of the open editor's edit box; empty without one.
  std::u16string EditorText() {
    auto* edit = get_Editor() ? qobject_cast<QLineEdit*>(get_Editor()->get_EditControl()) : nullptr;
    return edit ? edit->text().toStdU16String() : std::u16string();
  }

 private:
  void OnEditRowStart(ITreeControl*, RowEditEventArgs* e) {
    RowStarts.push_back({e->get_IsEdit(), e->DataItem});
    if (RefuseRowStart) e->Accept = false;
    if (CopyOnRowStart && e->get_IsEdit())
      if (TEditItem* item = EditItemOf(e->DataItem)) e->DataItem = CObject(Ref<IBaseInterface>(item->Copy()));
  }
  void OnEditRowEnd(ITreeControl*, RowEditEventArgs* e) {
    RowEnds.push_back({e->get_IsEdit(), e->DataItem});
    if (RefuseRowEnd) e->Accept = false;
  }
  void OnMouseDownEvent(TObject*, MouseEventArgs*) { ++MouseDowns; }
};

class EditingGridTest : public ShownGridTestOf<EditingTreeControl> {
 protected:
  // Columns Text, Number, When, List, Other; the items are bound and the grid built.
  Ref<ObservableCollection> BindItems(std::initializer_list<const char16_t*> texts) {
    for (const char16_t* name : {u"Text", u"Number", u"When", u"List", u"Other"}) AddColumn(name);
    Ref<ObservableCollection> items = EditItems(texts);
    Tree_->set_Data(items);
    Tree_->Initialize();
    return items;
  }
  // Lets posted events (keys passed on to an editor, deferred deletions) arrive.
  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // Types a key into whatever has the focus.
  void Type(Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : Tree_.get(), key);
    Settle();
  }
  // A null text reads as empty.
  static std::u16string Native(const CString& text) {
    return CString::IsNullOrEmpty(text) ? std::u16string() : text.ToNativeString();
  }
  std::u16string TextOf(const Ref<ObservableCollection>& items, int32_t index) {
    return Native(EditItemOf(items->get_Item(index))->Text);
  }

  EditItemRegistration EditRegistration_;
};

}  // namespace zelqo::testing
