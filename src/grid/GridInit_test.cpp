// The grid's start-up starts the layers below and registers the column classes by name with
// their published properties; shut-down forgets them.
#include "grid/GridInit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/reflection/Assembly.h"
#include "framework/reflection/ClassRegistration.h"
#include "grid/column/TTreeColumn.h"

namespace zelqo {
namespace {

// Keeps the order GetPropList gives, so comparing the result with a vector checks order as well as
// content. A class without registered properties gives an empty vector.
std::vector<std::u16string> PropertyNames(const TypeInfo* cls) {
  std::vector<std::u16string> names;
  for (const PropInfo* property : GetPropList(cls)) names.push_back(property->Name.ToNativeString());
  return names;
}

TEST(GridStartupTest, BothColumnClassesAreMadeByNameWithTheirPublishedProperties) {
  const std::vector<std::u16string> published{u"Caption",      u"Css",      u"ExpandImage", u"Format",
                                              u"Frozen",       u"Header",   u"PropertyName", u"ReadOnly",
                                              u"Selectable",   u"Visible"};
  EXPECT_EQ(PropertyNames(ClassTypeInfoOf<TTreeColumn>()), published);
  // The indicator column registers no properties itself, so an equal list shows that it takes over
  // those of TTreeColumn.
  EXPECT_EQ(PropertyNames(ClassTypeInfoOf<TTreeIndicatorColumn>()), published);
  Ref<TBaseInterfacedObject> indicator = Assembly::CreateInstance(CString(u"TTreeIndicatorColumn"));
  // Stops the test here on null, before the object is queried for its interface.
  ASSERT_TRUE(indicator);
  EXPECT_TRUE(Query<ITreeIndicatorColumn>(Ref<IBaseInterface>(indicator)));
  EXPECT_TRUE(Query<ITreeColumn>(Ref<IBaseInterface>(Assembly::CreateInstance(CString(u"TTreeColumn")))));
}

TEST(GridStartupTest, StartsAreCountedAndTheLastShutdownForgetsTheClasses) {
  // The test environment holds one start.
  GridStartup();
  // Takes the count from 2 back to 1, so the classes must still be there.
  GridShutdown();
  EXPECT_TRUE(Assembly::CreateInstance(CString(u"TTreeColumn")));
  // Gives up the environment's own start: the count goes from 1 to 0 and everything is
  // unregistered.
  GridShutdown();
  EXPECT_FALSE(Assembly::CreateInstance(CString(u"TTreeColumn")));
  EXPECT_FALSE(Assembly::CreateInstance(CString(u"TTreeIndicatorColumn")));
  EXPECT_TRUE(PropertyNames(ClassTypeInfoOf<TTreeColumn>()).empty());
  EXPECT_FALSE(Assembly::CreateInstance(CString(u"DataModelColumn")));  // the data layer's, started by the grid
  // Puts back the start that the environment's TearDown will release and that other tests in this
  // process rely on. It also shows that registering works again after a full shutdown.
  GridStartup();
  EXPECT_TRUE(Assembly::CreateInstance(CString(u"TTreeIndicatorColumn")));
  EXPECT_TRUE(Assembly::CreateInstance(CString(u"DataModelColumn")));
}

}  // namespace
}  // namespace zelqo
