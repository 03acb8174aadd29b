// The change-kind and wire-state mappings and the UpdateInfo built from a struct.
#include <gtest/gtest.h>

#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "remote/updates/UpdateStates.h"

namespace zelqo {
namespace {

TEST(UpdateStates, ChangeKindGivesWireState) {
  // The kind is kept as a plain number so that the table can hold 9, which matches no case of the
  // switch and takes the same default branch as Reset.
  const struct {
    int32_t kind;
    contract::UpdateState state;
  } cases[] = {
      {ListChangedType::ItemChanged, contract::UpdateState_Modified},
      {ListChangedType::ItemMoved, contract::UpdateState_Modified},
      {ListChangedType::ItemAdded, contract::UpdateState_Inserted},
      {ListChangedType::ItemDeleted, contract::UpdateState_Deleted},
      {ListChangedType::Reset, contract::UpdateState_None},
      {9, contract::UpdateState_None},
  };
  for (const auto& c : cases) {
    // All rows share one expectation, so the trace names the row that failed.
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(ChangeKindToWireState(ListChangedType(c.kind)), c.state);
  }
}

TEST(UpdateStates, WireStateGivesChangeKind) {
  const struct {
    // An int, because 7 is none of the named states. It is cast to the enumeration just before the
    // call.
    int state;
    int32_t kind;
  } cases[] = {
      {contract::UpdateState_None, ListChangedType::ItemChanged},
      {contract::UpdateState_Modified, ListChangedType::ItemChanged},
      {contract::UpdateState_Inserted, ListChangedType::ItemAdded},
      {contract::UpdateState_Deleted, ListChangedType::ItemDeleted},
      {7, ListChangedType::Reset},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(WireStateToChangeKind(static_cast<contract::UpdateState>(c.state)), ListChangedType(c.kind));
  }
}

TEST(UpdateStates, UpdateInfoCarriesStateIDsAndFailure) {
  Ref<contract::Calendar> wire = MakeRef<contract::Calendar>();
  // The two IDs differ in sign and size, -3 and 41, so swapping them would be noticed.
  wire->set_ID(-3);
  wire->set_NewID(41);
  wire->set_State(contract::UpdateState_Inserted);
  // A failed struct still has its state and new ID copied, because the conversion does not judge
  // the flag.
  wire->set_Failed(true);
  const UpdateInfo info = WireObjectToUpdateInfo(*wire);
  EXPECT_EQ(info.State, ListChangedType(ListChangedType::ItemAdded));
  // The boxed type is checked apart from the value, since the IDs are promised as Int64.
  EXPECT_EQ(info.ObjectID.GetKind(), System_Int64);
  EXPECT_EQ(info.ObjectID.ToInt64(), -3);
  EXPECT_EQ(info.NewID.GetKind(), System_Int64);
  EXPECT_EQ(info.NewID.ToInt64(), 41);
  EXPECT_TRUE(info.Failed);
}

}  // namespace
}  // namespace zelqo
