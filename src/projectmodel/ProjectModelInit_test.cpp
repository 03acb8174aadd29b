#include "projectmodel/ProjectModelInit.h"

#include <gtest/gtest.h>

#include "data/DataModelColumn.h"
#include "framework/reflection/Assembly.h"

namespace zelqo {
namespace {

// The test environment runs ProjectModelStartup alone, as the program does: a stored form's
// data-model columns are recreated by class name.
TEST(ProjectModelStartup, RegistersTheDataLayerClassesThatStoredFormsName) {
  Ref<TBaseInterfacedObject> column = Assembly::CreateInstance(CString(u"DataModelColumn"));
  ASSERT_TRUE(column);
  EXPECT_TRUE(dynamic_cast<DataModelColumn*>(column.get()));
}

}  // namespace
}  // namespace zelqo
