/*
 * Checks the typed access of the parts list and the fixed answers of the cell properties provider.
 * The list tests store a minimal part through both the untyped Add and the typed setter, then read
 * it back typed and compare pointers, so identity is tested and not just equality. A provider
 * stored in the same list serves as the item of the wrong kind.
 */
#include "grid/cell/TCellContentList.h"

#include <gtest/gtest.h>

#include "framework/system/CException.h"
#include "grid/cell/TCellPropertiesProvider.h"

namespace zelqo {
namespace {

// The smallest part: a fixed size, nothing to draw.
class SizedPart : public Implements<TBaseInterfacedObject, ICellContent> {
 public:
  CRectangle get_Bounds() override { return CRectangle::Empty(); }
  Ref<ITreeCell> get_Cell() override { return nullptr; }
  CellClickEvent get_OnClick() override { return {}; }
  void set_OnClick(const CellClickEvent&) override {}
  ContentStateFlag get_State() override { return ContentStateFlag::ContentState_None; }
  Ref<IStyle> get_Style() override { return nullptr; }
  void set_Style(const Ref<IStyle>&) override {}
  void BeginEdit() override {}
  void EndEdit() override {}
  CSize Measure() override { return CSize::Create(3, 4); }
  CRectangle Layout(const CRectangle& r) override { return r; }
  void OnMouseLeave(CellMouseEventArgs*) override {}
  void OnMouseMove(CellMouseEventArgs*) override {}
  void OnMouseDown(CellMouseEventArgs*) override {}
  void OnMouseUp(CellMouseEventArgs*) override {}
  void Paint(CGraphics&, const CRectangle&) override {}
};

TEST(CellContentList, HoldsPartsAsValuesAndHandsThemOutTyped) {
  Ref<TCellContentList> list = MakeRef<TCellContentList>();
  Ref<ICellContent> part = MakeRef<SizedPart>();
  list->Add(CObject::FromInterface(part));
  // An empty value makes slot 1 exist first, because the typed setter replaces an item and the
  // count must stay 2.
  list->Add(CObject());
  list->set_Item_content(1, part);

  EXPECT_EQ(list->Count(), 2);
  EXPECT_EQ(list->get_Item_content(0).get(), part.get());
  EXPECT_EQ(list->get_Item_content(1).get(), part.get());
  // Starting from the plain IList, the query must lead back to this same list object.
  EXPECT_EQ(Query<ICellContentList>(Ref<IList>(list)).get(), static_cast<ICellContentList*>(list.get()));
}

TEST(CellContentList, AnItemThatIsNoPartIsAnInterfaceCastError) {
  Ref<TCellContentList> list = MakeRef<TCellContentList>();
  // Adding takes any object, so the wrong kind is noticed only at the typed read below.
  list->Add(CObject::FromInterface(MakeRef<TCellPropertiesProvider>()));
  EXPECT_THROW(list->get_Item_content(0), Exception);
}

TEST(CellPropertiesProvider, EveryCellIsAStringWithoutFormatsOrPickList) {
  Ref<ICellPropertiesProvider> provider = MakeRef<TCellPropertiesProvider>();
  EXPECT_EQ(provider->DataType(nullptr), Type(System_String));
  EXPECT_EQ(provider->DisplayFormat(nullptr), CString(u""));
  // Tested apart from the comparison, so that the answer has to be an empty string and not a null
  // one.
  EXPECT_FALSE(provider->DisplayFormat(nullptr).IsNull());
  EXPECT_EQ(provider->EditFormat(nullptr), CString(u""));
  EXPECT_EQ(provider->PickList(nullptr), nullptr);
}

}  // namespace
}  // namespace zelqo
