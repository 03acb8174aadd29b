/*
 * Tests how a model answers interface queries for itself, for its registered controllers and for
 * its host component. Small classes stand in for the controllers and the host, and each test
 * queries the model before or after registrations change. The model counts none of them, so the
 * tests keep them alive in their own references.
 */
#include "framework/componentmodel/TRemoteQueryControllerSupport.h"

#include <gtest/gtest.h>

#include "framework/system/Exception.h"

namespace zelqo {
namespace {

// The two interfaces have no methods: only their ids matter, as the tests ask who answers for
// each.
class IFirst : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{6F1D2C3B-0001-4A5B-8C7D-000000000001}");
};
class ISecond : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{6F1D2C3B-0002-4A5B-8C7D-000000000002}");
};

class TFirst : public Implements<TBaseInterfacedObject, IFirst> {};
// Shares IFirst with TFirst, so the order of registration decides who answers for it, while
// ISecond is found only here.
class TBoth : public Implements<TBaseInterfacedObject, IFirst, ISecond> {};

// Returns itself as the component, so a test can tell which host a reference leads to.
class THost : public Implements<TBaseInterfacedObject, IInterfaceComponentReference> {
 public:
  TObject* GetComponent() override { return this; }
};

class TModel : public TRemoteQueryControllerSupport {};

// With nothing registered, the query ends after the model's own interfaces, and other ids give
// null.
TEST(TRemoteQueryControllerSupport, AFreshObjectAnswersOnlyItsOwnInterfaces) {
  Ref<TModel> model = MakeRef<TModel>();
  EXPECT_TRUE(Query<IRemoteQueryControllerSupport>(model));
  EXPECT_TRUE(Query<IBaseInterface>(model));
  EXPECT_FALSE(Query<IFirst>(model));
  EXPECT_FALSE(Query<IInterfaceComponentReference>(model));
}

TEST(TRemoteQueryControllerSupport, ControllersAnswerInRegistrationOrder) {
  Ref<TModel> model = MakeRef<TModel>();
  Ref<TFirst> first = MakeRef<TFirst>();
  Ref<TBoth> both = MakeRef<TBoth>();
  // Removal compares pointers, so the same cast is used here and in RemoveQueryController.
  model->AddQueryController(static_cast<IFirst*>(first.get()));
  model->AddQueryController(static_cast<IFirst*>(both.get()));
  // The first controller that has the interface answers; the second is not asked.
  EXPECT_EQ(Query<IFirst>(model)->GetObject(), first.get());
  // The first controller does not know ISecond, so the query goes on to the next one.
  EXPECT_EQ(Query<ISecond>(model)->GetObject(), both.get());
  model->RemoveQueryController(static_cast<IFirst*>(first.get()));
  model->RemoveQueryController(static_cast<IFirst*>(both.get()));
  EXPECT_FALSE(Query<IFirst>(model));
}

// Two adds make two entries and each removal erases one, so the controller still answers after the
// first removal.
TEST(TRemoteQueryControllerSupport, AControllerAddedTwiceStaysUntilRemovedTwice) {
  Ref<TModel> model = MakeRef<TModel>();
  Ref<TFirst> first = MakeRef<TFirst>();
  IInterface* controller = static_cast<IFirst*>(first.get());
  model->AddQueryController(controller);
  model->AddQueryController(controller);
  model->RemoveQueryController(controller);
  EXPECT_TRUE(Query<IFirst>(model));
  model->RemoveQueryController(controller);
  EXPECT_FALSE(Query<IFirst>(model));
}

TEST(TRemoteQueryControllerSupport, RemovingAnUnknownControllerFailsAnAssertion) {
  Ref<TModel> model = MakeRef<TModel>();
  Ref<TFirst> first = MakeRef<TFirst>();
  try {
    model->RemoveQueryController(static_cast<IFirst*>(first.get()));
    FAIL();
  } catch (const EAssertionFailed& e) {
    // Looks for the text within the message, since the assertion is also given the file and line.
    EXPECT_NE(e.GetMessage().ToUtf8().find("QueryController could not be found"), std::string::npos);
  }
}

TEST(TRemoteQueryControllerSupport, TheComponentReferenceIsHandedOutUntilCleared) {
  Ref<TModel> model = MakeRef<TModel>();
  Ref<THost> host = MakeRef<THost>();
  model->set_InterfaceComponentReference(host.get());
  EXPECT_EQ(model->get_InterfaceComponentReference(), host.get());
  // The reference is set, so this query is answered before the model's own interfaces are tried.
  Ref<IInterfaceComponentReference> reference = Query<IInterfaceComponentReference>(model);
  ASSERT_TRUE(reference);
  EXPECT_EQ(reference->GetComponent(), host.get());
  // Not counted: the model does not keep the host alive.
  reference = nullptr;
  // The query result held a count of its own and had to be released first; the one left belongs to
  // the local host variable.
  EXPECT_EQ(host->GetRefCount(), 1);
  model->set_InterfaceComponentReference(nullptr);
  // Once cleared, the id falls through to the model and its empty controller list, and nothing
  // answers.
  EXPECT_FALSE(Query<IInterfaceComponentReference>(model));
}

}  // namespace
}  // namespace zelqo
