/*
 * Tests how a component stores its framework-typed properties in a form and how it behaves behind
 * interface references. The fixture registers a small component class around each storage test,
 * since the stored names come from that registration. Its tests write a component with Store and
 * then check the names, the raw document or a second component read from the result. The other
 * tests need no registration and check the fixed interface answers and who frees the component.
 */
#include "forms/TBaseInterfacedComponent.h"

#include <gtest/gtest.h>

#include <string>

#include "css/TCssHelper.h"
#include "framework/componentmodel/ObservableCollectionEx.h"
#include "framework/reflection/ClassRegistration.h"
#include "framework/testing/FormStreams.h"
#include "platform/TFiler.h"

namespace zelqo {
namespace {

using testing_forms::Store;
using testing_forms::StoredNames;

// A form component with a Css helper and a list, as styled parts publish them.
class TStyledPart final : public TBaseInterfacedComponent {
 public:
  using TBaseInterfacedComponent::TBaseInterfacedComponent;
  Ref<ICssHelper> get_Css() { return Css_; }
  Ref<IList> get_Items() { return Items_; }

 private:
  Ref<ICssHelper> Css_ = MakeRef<TCssHelper>();
  Ref<IList> Items_ = MakeRef<ObservableCollectionEx>();
};

class FormStoredProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClass<TStyledPart, TObject>()
        .Property(u"Css", &TStyledPart::get_Css)
        .Property(u"Items", &TStyledPart::get_Items);
  }
  void TearDown() override { UnregisterClass<TStyledPart>(); }
};

TEST_F(FormStoredProperties, CssRoundTripsAndAnEmptyListWritesNothing) {
  TStyledPart source(nullptr);
  source.get_Css()->set_CssClass(u"hierarchy right_align");
  source.get_Css()->set_CssStyle(u"color: red");
  const std::string form = Store(source);
  // Items is registered too, but its list is empty and must leave no name.
  EXPECT_EQ(StoredNames(form), u"Css_;");
  {
    platform::TReader r(form);
    // The reader is sequential: the name has to be consumed before the value that follows it.
    r.ReadPropName();
    const std::u16string document = r.ReadWideString();
    EXPECT_NE(document.find(u"<CssClass>hierarchy right_align</CssClass>"), std::u16string::npos);
    EXPECT_NE(document.find(u"<CssStyle>color: red</CssStyle>"), std::u16string::npos);
  }

  TStyledPart target(nullptr);
  // Only getters are registered, so the values have to land in the helper target already holds.
  platform::TReader(form).ReadProperties(target);
  EXPECT_EQ(target.get_Css()->get_CssClass(), CString(u"hierarchy right_align"));
  EXPECT_EQ(target.get_Css()->get_CssStyle(), CString(u"color: red"));
}

TEST_F(FormStoredProperties, AListWithItemsIsStored) {
  TStyledPart part(nullptr);
  part.get_Items()->Add(CObject(int32_t{1}));
  // One item is enough to bring Items_ in, and Css_ is stored even though nothing was set on it.
  EXPECT_EQ(StoredNames(Store(part)), u"Css_;Items_;");
}

TEST(BaseInterfacedComponent, AnswersAsTheFrameworkObjectOfItsName) {
  TStyledPart part(nullptr);
  part.SetName(u"Stylesheet1");
  // The component lives on the stack, which works only because dropping references never frees it.
  Ref<IBaseInterface> any = Ref<IBaseInterface>::Retain(&part);
  EXPECT_EQ(any->ToString(), CString(u"Stylesheet1"));
  EXPECT_FALSE(any->Equals(CObject::FromInterface(any)));
  EXPECT_EQ(any->GetRefCount(), -1);
  EXPECT_EQ(any->GetHashCode(), 0);
  EXPECT_EQ(any->GetObject(), static_cast<TObject*>(&part));
  Ref<IInterfaceComponentReference> reference = Query<IInterfaceComponentReference>(any);
  ASSERT_TRUE(reference);
  EXPECT_EQ(reference->GetComponent(), static_cast<TObject*>(&part));
}

TEST(BaseInterfacedComponent, DroppingTheLastInterfaceReferenceDoesNotFreeIt) {
  auto* owner = new platform::TComponent(nullptr);
  auto* part = new TStyledPart(owner);
  {
    // Both references are gone at the end of this block, while owner still holds the component.
    Ref<IBaseInterface> any = Ref<IBaseInterface>::Retain(part);
    Ref<IBaseInterface> second = any;
  }
  part->SetName(u"StillAlive");  // a use after free here would fail under AddressSanitizer
  EXPECT_EQ(owner->FindComponent(u"StillAlive"), part);
  delete owner;  // the owner frees it
}

}  // namespace
}  // namespace zelqo
