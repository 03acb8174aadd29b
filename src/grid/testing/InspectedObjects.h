// Objects for the property editor and collection editor tests, published while an
// InspectedRegistration lives:
// - TInspected: a text Caption, an integer Count, an enumeration Shape, a Type DataType, a
//   three-member set Styles, a list Items and a nested TFontInfo Font (Name, Size); it
//   announces changes of Caption.
// - TNode: a node of an object graph (Name, Child, Owner as interfaces, Peer as a class
//   property), to build cycles and null values.
#pragma once

#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/TObservableObject.h"
#include "framework/reflection/ClassRegistration.h"

namespace zelqo::testing {

enum class Shape { Circle, Square, Triangle };
inline constexpr const char16_t* ShapeNames[] = {u"Circle", u"Square", u"Triangle"};
inline const TypeInfo ShapeInfo{u"TShape", TypeKind::Enumeration, nullptr, ShapeNames};
inline constexpr const char16_t* StyleNames[] = {u"Bold", u"Italic", u"Underline"};
inline const TypeInfo StyleInfo{u"TFontStyle", TypeKind::Enumeration, nullptr, StyleNames};
inline const TypeInfo StyleSetInfo{u"TFontStyles", TypeKind::Set, &StyleInfo};

class TFontInfo : public TObservableObject {
 public:
  CString Name = CString(u"Tahoma");
  int32_t Size = 11;
};

class TInspected : public TObservableObject {
 public:
  TInspected() {
    Items->Add(CObject(1));
    Items->Add(CObject(2));
  }
  CString get_Caption() const { return Caption_; }
  void set_Caption(const CString& value) {
    Caption_ = value;
    OnPropertyChanged(CString(u"Caption"));
  }
  Ref<IBaseInterface> get_Font() const { return Font; }
  Ref<IList> get_Items() const { return Items; }
  CString ToString() override { return Caption_; }

  int32_t Count = 3;
  Shape Kind = Shape::Square;
  Type DataType = Type(System_Int32);
  uint32_t Styles = 0b101;  // Bold and Underline
  Ref<TFontInfo> Font = MakeRef<TFontInfo>();
  Ref<CArrayList> Items = MakeRef<CArrayList>();

 private:
  CString Caption_ = CString(u"abc");
};

class TNode : public TBaseInterfacedObject {
 public:
  CString Name = CString::Empty();
  Ref<IBaseInterface> Child;
  Ref<IBaseInterface> Owner;
  TNode* Peer = nullptr;
};

struct InspectedRegistration {
  InspectedRegistration() {
    RegisterClass<TFontInfo, TObject>()
        .Property(u"Name", &TFontInfo::Name, &TFontInfo::Name)
        .Property(u"Size", &TFontInfo::Size, &TFontInfo::Size);
    RegisterClass<TInspected, TObject>()
        .Property(u"Caption", &TInspected::get_Caption, &TInspected::set_Caption)
        .Property(u"Count", &TInspected::Count, &TInspected::Count)
        .EnumProperty(u"Kind", ShapeInfo, &TInspected::Kind, &TInspected::Kind)
        .Property(u"DataType", &TInspected::DataType, &TInspected::DataType)
        .SetProperty(u"Styles", StyleSetInfo, &TInspected::Styles, &TInspected::Styles)
        .Property(u"Items", &TInspected::get_Items)
        .Property(u"Font", &TInspected::get_Font);
    RegisterClass<TNode, TObject>()
        .Property(u"Name", &TNode::Name, &TNode::Name)
        .Property(u"Child", &TNode::Child, &TNode::Child)
        .Property(u"Owner", &TNode::Owner, &TNode::Owner)
        .Property(u"Peer", &TNode::Peer, &TNode::Peer);
  }
  ~InspectedRegistration() {
    UnregisterClass<TNode>();
    UnregisterClass<TInspected>();
    UnregisterClass<TFontInfo>();
  }
};

}  // namespace zelqo::testing
