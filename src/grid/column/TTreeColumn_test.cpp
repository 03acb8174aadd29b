// A column's defaults, which of its setters announce a change, and its copies.
#include "grid/column/TTreeColumn.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/globalization/CultureInfo.h"

namespace zelqo {
namespace {

// The property names a column announces.
class Announcements {
 public:
  // Recording starts here, so values set on the column before the recorder exists leave no trace
  // in Names.
  explicit Announcements(const Ref<TTreeColumn>& column) : Column_(column) {
    Column_->get_PropertyChanged()->Add(PropertyChangedEventHandlerProc::Of<&Announcements::Changed>(this));
  }
  ~Announcements() {
    // The column may outlive the recorder. Without this removal its event would keep a handler
    // that points to a destroyed object. The handler is built again from the same method and the
    // same object, which is what identifies the one added in the constructor.
    Column_->get_PropertyChanged()->Remove(PropertyChangedEventHandlerProc::Of<&Announcements::Changed>(this));
  }
  // The subscribed handler carries this object's address. A copy would not be subscribed itself,
  // yet its destructor would still try to remove a handler.
  Announcements(const Announcements&) = delete;
  Announcements& operator=(const Announcements&) = delete;

  // Kept in order of arrival with repeats, so comparing it with an expected list also checks how
  // often a name was announced.
  std::vector<std::u16string> Names;

 private:
  void Changed(TObject*, PropertyChangedEventArgs* e) { Names.push_back(e->PropertyName.ToNativeString()); }
  // Holding a reference keeps the column alive until the destructor has unsubscribed.
  Ref<TTreeColumn> Column_;
};

using Names = std::vector<std::u16string>;

TEST(TreeColumnTest, ANewColumnIsVisibleSelectableAndNotFrozen) {
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  EXPECT_TRUE(column->get_Visible());
  EXPECT_TRUE(column->get_Selectable());
  EXPECT_FALSE(column->get_Frozen());
  EXPECT_FALSE(column->get_ReadOnly());
  EXPECT_FALSE(column->get_Selected());
  EXPECT_TRUE(CString::IsNullOrEmpty(column->get_Caption()));
  EXPECT_TRUE(CString::IsNullOrEmpty(column->get_PropertyName()));
  // A column knows its control only after set_TreeControl, so a new one must report none.
  EXPECT_EQ(column->get_TreeControl(), nullptr);
  // Three helpers of their own.
  EXPECT_NE(column->get_Css().get(), column->get_Header().get());
  EXPECT_NE(column->get_Css().get(), column->get_ExpandImage().get());
}

TEST(TreeColumnTest, ANewIndicatorColumnIsFrozenAndNotSelectable) {
  Ref<TTreeIndicatorColumn> column = MakeRef<TTreeIndicatorColumn>();
  EXPECT_TRUE(column->get_Frozen());
  EXPECT_FALSE(column->get_Selectable());
  EXPECT_TRUE(column->get_Visible());
  // The second query checks the opposite case: a plain column must not answer to the indicator
  // interface, or code that tells the two apart by this query would mix them up.
  EXPECT_TRUE(Query<ITreeIndicatorColumn>(Ref<ITreeColumn>(column)));
  EXPECT_FALSE(Query<ITreeIndicatorColumn>(Ref<ITreeColumn>(MakeRef<TTreeColumn>())));
}

// Each row names a case, makes one change and lists the announcements it must cause. An empty list
// means the change has to stay silent, either because that setter does not announce, because the
// value is already the current one, or because the change happens inside a helper object.
TEST(TreeColumnTest, EachSetterAnnouncesItsOwnNameOrNothing) {
  const struct {
    const char16_t* name;
    std::function<void(TTreeColumn&)> change;
    Names expected;
  } cases[] = {
      {u"Caption", [](TTreeColumn& c) { c.set_Caption(u"Name"); }, {u"Caption"}},
      {u"PropertyName", [](TTreeColumn& c) { c.set_PropertyName(u"Name"); }, {u"PropertyName"}},
      {u"Format", [](TTreeColumn& c) { c.set_Format(u"d"); }, {u"Format"}},
      {u"FormatProvider",
       [](TTreeColumn& c) { c.set_FormatProvider(Ref<IFormatProvider>(CCultureInfo::InvariantCulture())); },
       {u"FormatProvider"}},
      {u"Frozen", [](TTreeColumn& c) { c.set_Frozen(true); }, {u"Frozen"}},
      {u"Visible", [](TTreeColumn& c) { c.set_Visible(false); }, {u"Visible"}},
      {u"Selectable", [](TTreeColumn& c) { c.set_Selectable(false); }, {u"Selectable"}},
      {u"ReadOnly", [](TTreeColumn& c) { c.set_ReadOnly(true); }, {}},
      {u"Index", [](TTreeColumn& c) { c.set_Index(3); }, {}},
      // Any non-nil address stands for a control: the column never calls it here.
      {u"TreeControl", [](TTreeColumn& c) { c.set_TreeControl(reinterpret_cast<ITreeControl*>(&c)); }, {}},
      {u"Selected", [](TTreeColumn& c) { c.set_Selected(true); }, {}},
      // The current values.
      {u"same Caption", [](TTreeColumn& c) { c.set_Caption(CString()); }, {}},
      {u"same Frozen", [](TTreeColumn& c) { c.set_Frozen(false); }, {}},
      {u"same Visible", [](TTreeColumn& c) { c.set_Visible(true); }, {}},
      {u"same Selectable", [](TTreeColumn& c) { c.set_Selectable(true); }, {}},
      {u"same FormatProvider", [](TTreeColumn& c) { c.set_FormatProvider(nullptr); }, {}},
      // Inside the helpers.
      {u"Css", [](TTreeColumn& c) { c.get_Css()->set_CssClass(u"hierarchy"); }, {}},
      {u"Header", [](TTreeColumn& c) { c.get_Header()->set_CssStyle(u"color: red"); }, {}},
      {u"ExpandImage", [](TTreeColumn& c) { c.get_ExpandImage()->set_CssClass(u"expandimage"); }, {}},
  };
  for (const auto& c : cases) {
    // A fresh column for each case keeps the defaults as the starting values. The "same" rows
    // depend on that: setting Visible to true is only a non-change while the column is still
    // visible.
    Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
    Announcements announcements(column);
    c.change(*column);
    // The name is narrowed character by character for the failure message, which works because the
    // case names are plain ASCII.
    EXPECT_EQ(announcements.Names, c.expected) << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
  }
}

TEST(TreeColumnTest, NotSelectableClearsSelectedAndAnnouncesOnce) {
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  column->set_Selected(true);
  // Stops the test if the column was not selected in the first place, since the later check for
  // false would then prove nothing.
  ASSERT_TRUE(column->get_Selected());
  Announcements announcements(column);
  column->set_Selectable(false);
  EXPECT_FALSE(column->get_Selected());
  // One entry only: clearing Selected is a side effect that must not add a second name.
  EXPECT_EQ(announcements.Names, Names{u"Selectable"});
}

TEST(TreeColumnTest, ANonSelectableColumnIsNeverSelected) {
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  // The reverse order of the previous test: here Selectable is already off when the selection is
  // attempted, so set_Selected itself has to refuse.
  column->set_Selectable(false);
  column->set_Selected(true);
  EXPECT_FALSE(column->get_Selected());
}

TEST(TreeColumnTest, CloneOfAnIndicatorColumnCopiesValuesAndHelpersButNotThePlace) {
  Ref<TTreeIndicatorColumn> source = MakeRef<TTreeIndicatorColumn>();
  source->set_Caption(u"*");
  source->set_Format(u"hh:mm");
  source->set_ReadOnly(true);
  source->set_Visible(false);
  // Index and TreeControl get values other than their defaults, so the 0 and nullptr expected of
  // the copy show that its place in a control was not carried over.
  source->set_Index(4);
  source->set_TreeControl(reinterpret_cast<ITreeControl*>(source.get()));
  source->set_FormatProvider(Ref<IFormatProvider>(CCultureInfo::InvariantCulture()));
  source->get_Css()->set_CssClass(u"indicator");
  source->get_Header()->set_CssClass(u"low_header");
  source->get_ExpandImage()->set_CssStyle(u"color: red");

  Ref<ITreeColumn> copy = Query<ITreeColumn>(source->Clone().ToInterface());
  // Everything below dereferences the copy, so a failed query has to end the test here.
  ASSERT_TRUE(copy);
  EXPECT_TRUE(Query<ITreeIndicatorColumn>(copy));
  EXPECT_EQ(copy->get_Caption(), CString(u"*"));
  EXPECT_EQ(copy->get_Format(), CString(u"hh:mm"));
  EXPECT_TRUE(copy->get_ReadOnly());
  EXPECT_FALSE(copy->get_Visible());
  // Frozen and Selectable were not set on the source. They are the indicator column's own
  // defaults, and differ from those of a plain column.
  EXPECT_TRUE(copy->get_Frozen());
  EXPECT_FALSE(copy->get_Selectable());
  // The format provider is shared by reference, unlike the three helpers below.
  EXPECT_EQ(copy->get_FormatProvider().get(), source->get_FormatProvider().get());
  EXPECT_EQ(copy->get_Index(), 0);
  EXPECT_EQ(copy->get_TreeControl(), nullptr);
  // Cloned helpers: same texts, not shared.
  EXPECT_EQ(copy->get_Css()->get_CssClass(), CString(u"indicator"));
  EXPECT_EQ(copy->get_Header()->get_CssClass(), CString(u"low_header"));
  EXPECT_EQ(copy->get_ExpandImage()->get_CssStyle(), CString(u"color: red"));
  EXPECT_NE(copy->get_Css().get(), source->get_Css().get());
  EXPECT_NE(copy->get_Header().get(), source->get_Header().get());
  EXPECT_NE(copy->get_ExpandImage().get(), source->get_ExpandImage().get());
  // Writing through the copy and reading the source back shows that the helpers hold separate
  // state, beyond being different objects.
  copy->get_Css()->set_CssClass(u"other");
  EXPECT_EQ(source->get_Css()->get_CssClass(), CString(u"indicator"));
}

TEST(TreeColumnTest, CloneOfAColumnIsAPlainColumn) {
  Ref<TTreeColumn> source = MakeRef<TTreeColumn>();
  source->set_PropertyName(u"Description");
  Ref<ITreeColumn> copy = Query<ITreeColumn>(source->Clone().ToInterface());
  // Together with the indicator test this shows that Clone keeps the kind of column it is called
  // on.
  EXPECT_FALSE(Query<ITreeIndicatorColumn>(copy));
  EXPECT_EQ(copy->get_PropertyName(), CString(u"Description"));
}

TEST(TreeColumnTest, AssignAnnouncesNothing) {
  Ref<TTreeColumn> source = MakeRef<TTreeColumn>();
  source->set_Caption(u"Start");
  // Both values differ from the target's defaults, so the silence checked below cannot come from
  // assigning equal values.
  source->set_Frozen(true);
  Ref<TTreeColumn> target = MakeRef<TTreeColumn>();
  Announcements announcements(target);
  target->Assign(CObject(Ref<ITreeColumn>(source)));
  EXPECT_EQ(target->get_Caption(), CString(u"Start"));
  EXPECT_TRUE(target->get_Frozen());
  EXPECT_TRUE(announcements.Names.empty());
}

TEST(TreeColumnTest, AssignFromANonColumnChangesNothing) {
  Ref<TTreeColumn> target = MakeRef<TTreeColumn>();
  target->set_Caption(u"Name");
  // Taken before the assignments, so that the loop can tell whether the helper object itself was
  // replaced.
  Ref<ICssHelper> css = target->get_Css();
  Ref<TCssHelper> helper = MakeRef<TCssHelper>();
  helper->set_CssClass(u"x");
  // Three kinds of unsuitable source: an empty object, a string, and an interface that is not a
  // column. The same target goes through all of them, so a change made by one would also show in
  // the next.
  for (const CObject& source : {CObject(), CObject(CString(u"Other")), CObject(Ref<ICssHelper>(helper))}) {
    target->Assign(source);
    EXPECT_EQ(target->get_Caption(), CString(u"Name"));
    EXPECT_EQ(target->get_Css().get(), css.get());
    EXPECT_TRUE(target->get_Visible());
  }
}

TEST(TreeColumnTest, ToStringIsTheCaption) {
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  column->set_Caption(u"Duration");
  EXPECT_EQ(column->ToString(), CString(u"Duration"));
}

}  // namespace
}  // namespace zelqo
