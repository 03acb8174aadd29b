#include "css/TCssHelper.h"

#include <gtest/gtest.h>

#include "framework/componentmodel/testing/ChangeRecorder.h"

namespace zelqo {
namespace {

using Log = std::vector<std::string>;

TEST(CssHelper, StartsWithBothTextsNull) {
  auto css = MakeRef<TCssHelper>();
  EXPECT_TRUE(css->get_CssClass().IsNull());
  EXPECT_TRUE(css->get_CssStyle().IsNull());
}

TEST(CssHelper, OnlyANewTextRaisesAChange) {
  auto css = MakeRef<TCssHelper>();
  ChangeRecorder changes;
  changes.ListenToProperties(css.get());
  css->set_CssClass(CString());         // null to null: equal
  css->set_CssClass(CString::Empty());  // null to empty: a change
  css->set_CssClass(CString::Empty());
  css->set_CssClass(u"taskbar");
  css->set_CssClass(u"taskbar");
  css->set_CssStyle(u"color: red");
  css->set_CssStyle(u"color: red");
  css->set_CssStyle(CString());
  EXPECT_EQ(changes.Log(), (Log{"CssClass", "CssClass", "CssStyle", "CssStyle"}));
  EXPECT_EQ(css->get_CssClass(), CString(u"taskbar"));
  EXPECT_TRUE(css->get_CssStyle().IsNull());
}

TEST(CssHelper, AssignCopiesAnotherHelperQuietlyAndIgnoresAnythingElse) {
  auto source = MakeRef<TCssHelper>();
  source->set_CssClass(u"hierarchy right_align");
  source->set_CssStyle(u"color: red");
  auto target = MakeRef<TCssHelper>();
  target->set_CssClass(u"old");
  ChangeRecorder changes;
  changes.ListenToProperties(target.get());

  target->Assign(CObject(u"no helper"));
  target->Assign(CObject(int32_t{3}));
  target->Assign(CObject());
  EXPECT_EQ(target->get_CssClass(), CString(u"old"));
  EXPECT_TRUE(target->get_CssStyle().IsNull());

  target->Assign(CObject::FromInterface(Ref<ICssHelper>(source)));
  EXPECT_EQ(target->get_CssClass(), CString(u"hierarchy right_align"));
  EXPECT_EQ(target->get_CssStyle(), CString(u"color: red"));
  EXPECT_TRUE(changes.Log().empty());
}

TEST(CssHelper, CloneIsANewHelperWithTheSameTexts) {
  auto source = MakeRef<TCssHelper>();
  source->set_CssClass(u"x");
  source->set_CssStyle(u"margin: 1px");
  Ref<ICssHelper> copy = Query<ICssHelper>(source->Clone().ToInterface());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), static_cast<ICssHelper*>(source.get()));
  EXPECT_EQ(copy->get_CssClass(), CString(u"x"));
  EXPECT_EQ(copy->get_CssStyle(), CString(u"margin: 1px"));
}

}  // namespace
}  // namespace zelqo
