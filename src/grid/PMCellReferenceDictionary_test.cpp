/*
 * Checks that a stored cell reference is found again by its interface key, and that another key
 * finds nothing.
 */
#include "grid/PMCellReferenceDictionary.h"

#include <gtest/gtest.h>

#include "grid/column/TTreeColumn.h"

namespace zelqo {
namespace {

class CellReference : public Implements<TBaseInterfacedObject, ICellReference> {
 public:
  explicit CellReference(const Ref<ITreeColumn>& column) : Column_(column) {}
  // The test reads only the column, so no row is needed.
  Ref<ITreeRow> get_Row() override { return nullptr; }
  Ref<ITreeColumn> get_Column() override { return Column_; }

 private:
  Ref<ITreeColumn> Column_;
};

TEST(CellReferenceDictionaryTest, ReferencesAreKeptByInterface) {
  Ref<PMCellReferenceDictionary> dictionary = MakeRef<PMCellReferenceDictionary>();
  // Two separate columns serve merely as distinct key objects.
  Ref<IBaseInterface> key1 = Ref<ITreeColumn>(MakeRef<TTreeColumn>());
  Ref<IBaseInterface> key2 = Ref<ITreeColumn>(MakeRef<TTreeColumn>());
  Ref<ITreeColumn> column = MakeRef<TTreeColumn>();
  dictionary->set_Item_reference(key1, MakeRef<CellReference>(column));
  EXPECT_EQ(dictionary->get_Item_reference(key1)->get_Column().get(), column.get());
  EXPECT_FALSE(dictionary->get_Item_reference(key2));
  // Looking up the absent key2 must not have added an entry.
  EXPECT_EQ(dictionary->Count(), 1);
}

}  // namespace
}  // namespace zelqo
