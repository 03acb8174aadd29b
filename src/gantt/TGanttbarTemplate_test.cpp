/*
 * Checks bar templates from the single object up to the stored project list. The first tests cover
 * defaults, equality by name, the text form and cloning, then come the list's clone and its
 * AddingNew. The last group sends lists through the serializer: Written turns a list into XML
 * text, which is compared with the stored resource or read back into a new list. A change to a
 * property's name, default or registration will show in that last group.
 */
#include "gantt/TGanttbarTemplate.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/serialization/Serializer.h"
#include "framework/system/CException.h"
#include "gantt/ProjectWindowTemplates.h"
#include "gantt/TGanttbarTemplateList.h"
#include "platform/TFiler.h"

namespace zelqo {
namespace {

Ref<IGanttbarTemplate> Named(const CString& name) {
  Ref<IGanttbarTemplate> t = MakeRef<TGanttbarTemplate>();
  t->set_Name(name);
  return t;
}

TEST(GanttbarTemplate, NewTemplateIsVisibleWithEmptyValuesAndFourHelpers) {
  Ref<IGanttbarTemplate> t = MakeRef<TGanttbarTemplate>();
  EXPECT_TRUE(t->get_Visible());
  EXPECT_TRUE(t->get_Options().IsEmpty());
  EXPECT_TRUE(t->get_BarRepeat().IsEmpty());
  EXPECT_TRUE(t->get_Name().IsNull());
  EXPECT_TRUE(t->get_StartField().IsNull());
  // The helpers must exist from the start but hold no class text, since callers style them without
  // creating them.
  for (const Ref<ICssHelper>& css : {t->get_Css(), t->get_MilestoneImage(), t->get_StartImage(), t->get_StopImage()}) {
    ASSERT_TRUE(css);
    EXPECT_TRUE(css->get_CssClass().IsNull());
  }
  EXPECT_NE(t->get_Css().get(), t->get_StartImage().get());
}

TEST(GanttbarTemplate, TemplatesAreEqualByNameAlone) {
  Ref<IGanttbarTemplate> a = Named(CString(u"Taskbar"));
  Ref<IGanttbarTemplate> b = Named(CString(u"Taskbar"));
  // Start field, options, visibility and CSS class are all made different, so that only the name
  // can make the two equal.
  b->set_StartField(CString(u"ActualStart"));
  b->set_Options({GanttbarOption_CanMove});
  b->set_Visible(false);
  b->get_Css()->set_CssClass(CString(u"other"));
  // The lower-case "taskbar" shows that case counts. The last pair shows that null and empty names
  // are unequal, although ToString treats them alike.
  const struct {
    const char* what;
    Ref<IGanttbarTemplate> x;
    Ref<IGanttbarTemplate> y;
    bool equal;
  } cases[] = {
      {"same name, all else different", a, b, true},
      {"both without a name", MakeRef<TGanttbarTemplate>(), MakeRef<TGanttbarTemplate>(), true},
      {"different names", a, Named(CString(u"taskbar")), false},
      {"null name and empty name", MakeRef<TGanttbarTemplate>(), Named(CString(u"")), false},
  };
  // Each pair is compared in both directions, as equality has to be symmetric.
  for (const auto& c : cases) {
    EXPECT_EQ(c.x->Equals(CObject(c.y)), c.equal) << c.what;
    EXPECT_EQ(c.y->Equals(CObject(c.x)), c.equal) << c.what;
  }
  // A string that spells the template's name isn't an interface value, so Equals stops at its kind
  // test.
  EXPECT_FALSE(a->Equals(CObject(CString(u"Taskbar"))));
  EXPECT_FALSE(a->Equals(CObject()));
}

TEST(GanttbarTemplate, ToStringIsTheNameOrTheClassName) {
  EXPECT_EQ(Named(CString(u"ActualBar"))->ToString(), CString(u"ActualBar"));
  // An empty name falls back to the class name just as a null one does.
  EXPECT_EQ(Named(CString(u""))->ToString(), CString(u"TGanttbarTemplate"));
  EXPECT_EQ(MakeRef<TGanttbarTemplate>()->ToString(), CString(u"TGanttbarTemplate"));
}

// Each property gets a value other than its default, so a field left out of Clone would fail one
// of the comparisons below. A new property belongs in both halves of this test.
TEST(GanttbarTemplate, CloneCopiesEveryProperty) {
  Ref<TGanttbarTemplate> source = MakeRef<TGanttbarTemplate>();
  source->set_BarRepeat({BarRepeat_OnCollapsedParent});
  source->set_CaptionField(CString(u"Name"));
  source->get_Css()->set_CssClass(CString(u"taskbar"));
  source->get_Css()->set_CssStyle(CString(u"color: red;"));
  source->set_Name(CString(u"Taskbar"));
  source->get_MilestoneImage()->set_CssClass(CString(u"milestone"));
  source->set_MileStoneField(CString(u"IsMilestone"));
  source->set_Options({GanttbarOption_CanDrag, GanttbarOption_OverlayDetection});
  source->set_Progressbar(CString(u"Progress"));
  source->get_StartImage()->set_CssStyle(CString(u"width: 4px;"));
  source->set_StartField(CString(u"Start"));
  source->get_StopImage()->set_CssClass(CString(u"stop_image"));
  source->set_StopField(CString(u"Stop"));
  // A new template starts visible, so only false can reveal that the copy was missed.
  source->set_Visible(false);

  Ref<IGanttbarTemplate> copy = Query<IGanttbarTemplate>(source->Clone().ToInterface());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), static_cast<IGanttbarTemplate*>(source.get()));
  EXPECT_EQ(copy->get_BarRepeat(), BarRepeatFlags{BarRepeat_OnCollapsedParent});
  EXPECT_EQ(copy->get_CaptionField(), CString(u"Name"));
  EXPECT_EQ(copy->get_Css()->get_CssClass(), CString(u"taskbar"));
  EXPECT_EQ(copy->get_Css()->get_CssStyle(), CString(u"color: red;"));
  // Equal texts would also be found if both templates shared one helper, hence the check that the
  // objects differ.
  EXPECT_NE(copy->get_Css().get(), source->get_Css().get());
  EXPECT_EQ(copy->get_Name(), CString(u"Taskbar"));
  EXPECT_EQ(copy->get_MilestoneImage()->get_CssClass(), CString(u"milestone"));
  EXPECT_EQ(copy->get_MileStoneField(), CString(u"IsMilestone"));
  EXPECT_EQ(copy->get_Options(), (GanttbarOptions{GanttbarOption_CanDrag, GanttbarOption_OverlayDetection}));
  EXPECT_EQ(copy->get_Progressbar(), CString(u"Progress"));
  EXPECT_EQ(copy->get_StartImage()->get_CssStyle(), CString(u"width: 4px;"));
  EXPECT_EQ(copy->get_StartField(), CString(u"Start"));
  EXPECT_EQ(copy->get_StopImage()->get_CssClass(), CString(u"stop_image"));
  EXPECT_EQ(copy->get_StopField(), CString(u"Stop"));
  EXPECT_FALSE(copy->get_Visible());
}

TEST(GanttbarTemplateList, ClonedListHoldsIndependentTemplates) {
  Ref<TGanttbarTemplateList> list = MakeRef<TGanttbarTemplateList>();
  list->Add(CObject(Named(CString(u"Taskbar"))));
  list->Add(CObject(7));  // no template and not cloneable: copied as it is
  // Set before cloning, so the original has a known class that must survive the change made to the
  // clone further down.
  list->get_Item_template(0)->get_Css()->set_CssClass(CString(u"taskbar"));

  Ref<IGanttbarTemplateList> copy = Query<IGanttbarTemplateList>(list->Clone().ToInterface());
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->Count(), 2);
  EXPECT_EQ(copy->get_Item(1), CObject(7));
  Ref<IGanttbarTemplate> cloned = copy->get_Item_template(0);
  EXPECT_NE(cloned.get(), list->get_Item_template(0).get());
  // Changing the clone and then reading the source shows that the list's clone reaches down to the
  // helpers and doesn't stop at the templates.
  cloned->get_Css()->set_CssClass(CString(u"changed"));
  EXPECT_EQ(list->get_Item_template(0)->get_Css()->get_CssClass(), CString(u"taskbar"));
  // The number was carried over as it is, so asking for it as a template fails in the copy too.
  EXPECT_THROW(copy->get_Item_template(1), InvalidCastException);
}

TEST(GanttbarTemplateList, AddingNewGivesADefaultTemplateNotAdded) {
  Ref<TGanttbarTemplateList> list = MakeRef<TGanttbarTemplateList>();
  // Asks through the list's own interface, as a caller would who doesn't know the class.
  Ref<IAddingNew> adding = Query<IAddingNew>(Ref<IGanttbarTemplateList>(list));
  ASSERT_TRUE(adding);
  Ref<IGanttbarTemplate> made = Query<IGanttbarTemplate>(adding->AddingNew().ToInterface());
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->get_Visible());
  // The list must still be empty: the caller decides whether the new template is added.
  EXPECT_EQ(list->Count(), 0);
}

// The list as the serializer writes a stored property value.
std::u16string Written(const Ref<IGanttbarTemplateList>& templates) {
  // The serializer writes the XML as one wide string into a byte stream; reading it back as such
  // leaves the plain text for comparing.
  std::string stream;
  platform::TWriter writer(stream);
  MakeRef<Serializer>(CString(u"Templates"), Query<ISerializable>(templates))->WriteSerializable(writer);
  return platform::TReader(stream).ReadWideString();
}

// Fields that are null or empty, such as CaptionField and BarRepeat, have no element at all,
// whereas an untouched CSS helper leaves an empty one, as MilestoneImage does. Visible is written
// even though True is its default.
constexpr std::u16string_view SummaryBarItem =
    u"<Item type=\"TGanttbarTemplate\"><Css><CssClass>summarybar</CssClass></Css><MilestoneImage/>"
    u"<Name>Summary bar</Name><Options>GanttbarOption_AttachPredecessorLines</Options><StartField>Start</StartField>"
    u"<StartImage><CssClass>start_image</CssClass></StartImage><StopField>Stop</StopField>"
    u"<StopImage><CssClass>stop_image</CssClass></StopImage><Visible>True</Visible></Item>";

TEST(ProjectWindowTemplates, FirstItemIsWrittenAsStored) {
  const std::u16string xml = Written(ProjectWindowTemplates());
  const std::u16string_view open = u"<Templates>";
  ASSERT_TRUE(xml.starts_with(open));
  // The opening tag is 11 characters long, so the first item is compared from index 11 on.
  EXPECT_EQ(xml.substr(open.size(), SummaryBarItem.size()), SummaryBarItem);
  EXPECT_EQ(xml.substr(open.size() + SummaryBarItem.size(), 6), u"<Item>");  // only the first names its class
  // Written again, the list gives the resource text back.
  std::u16string stored = ProjectWindowTemplatesXml().ToNativeString();
  while (!stored.empty() && (stored.back() == u'\n' || stored.back() == u'\r')) stored.pop_back();
  // Trailing line breaks are cut on both sides, as they carry no content. With 5 characters before
  // a final "\r\n" the search gives index 4, and adding 1 makes it the length 5.
  EXPECT_EQ(xml.substr(0, xml.find_last_not_of(u"\r\n") + 1), stored);
}

TEST(ProjectWindowTemplates, FourTemplatesReadBack) {
  // Used by the Taskbar entry alone; the constraint marker shares CanMove and the predecessor
  // lines with it but has no resize, drag or select option.
  constexpr GanttbarOptions taskbarOptions{GanttbarOption_AttachPredecessorLines, GanttbarOption_Selectable,
                                           GanttbarOption_GroupSelectable,        GanttbarOption_CanDrag,
                                           GanttbarOption_CanMove,                GanttbarOption_CanResizeFront,
                                           GanttbarOption_CanResizeBack};
  // One entry for each template in list order, which matters because the chart applies templates
  // in that order. The constraint marker has no stop field, so it gives milestones at its
  // ConstraintDate.
  const struct {
    const char16_t* name;
    const char16_t* css;
    GanttbarOptions options;
    const char16_t* startField;
    const char16_t* stopField;
    const char16_t* startImage;
    const char16_t* stopImage;
    const char16_t* milestoneImage;
  } expected[] = {
      {u"Summary bar", u"summarybar", {GanttbarOption_AttachPredecessorLines}, u"Start", u"Stop", u"start_image",
       u"stop_image", nullptr},
      {u"ActualBar", u"actualbar", {}, u"ActualStart", u"ActualStop", u"actual_start_image", u"actual_end_image",
       nullptr},
      {u"Taskbar", u"taskbar", taskbarOptions, u"Start", u"Stop", nullptr, nullptr, u"milestone"},
      {u"ConstraintDateMarker", u"constraintmarker",
       {GanttbarOption_AttachPredecessorLines, GanttbarOption_CanMove}, u"ConstraintDate", nullptr, nullptr, nullptr,
       u"constraintmarker"},
  };
  // A nullptr in the table becomes a null CString, the value a property keeps when the stored text
  // leaves it out.
  auto text = [](const char16_t* s) { return s ? CString(s) : CString(); };

  Ref<IGanttbarTemplateList> templates = ProjectWindowTemplates();
  // A wrong count ends the test here, before the loop asks for items by index.
  ASSERT_EQ(templates->Count(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    const auto& e = expected[i];
    Ref<IGanttbarTemplate> t = templates->get_Item_template(i);
    EXPECT_EQ(t->get_Name(), CString(e.name)) << i;
    EXPECT_EQ(t->get_Css()->get_CssClass(), CString(e.css)) << i;
    EXPECT_EQ(t->get_Options(), e.options) << i;
    EXPECT_EQ(t->get_StartField(), text(e.startField)) << i;
    EXPECT_EQ(t->get_StopField(), text(e.stopField)) << i;
    EXPECT_EQ(t->get_StartImage()->get_CssClass(), text(e.startImage)) << i;
    EXPECT_EQ(t->get_StopImage()->get_CssClass(), text(e.stopImage)) << i;
    EXPECT_EQ(t->get_MilestoneImage()->get_CssClass(), text(e.milestoneImage)) << i;
    EXPECT_TRUE(t->get_Visible()) << i;
    // From here on the properties are ones that no stored template sets, so they must still have
    // the constructor's values.
    EXPECT_TRUE(t->get_BarRepeat().IsEmpty()) << i;
    EXPECT_TRUE(t->get_CaptionField().IsNull()) << i;
    EXPECT_TRUE(t->get_MileStoneField().IsNull()) << i;
    EXPECT_TRUE(t->get_Progressbar().IsNull()) << i;
  }
}

// Covers values that the four project templates leave at their defaults: repeat flags, a caption
// field and a hidden template.
TEST(ProjectWindowTemplates, RepeatAndCaptionTravelToo) {
  Ref<TGanttbarTemplateList> list = MakeRef<TGanttbarTemplateList>();
  Ref<IGanttbarTemplate> t = Named(CString(u"Rollup"));
  t->set_BarRepeat({BarRepeat_OnExpandedParent, BarRepeat_OnCollapsedParent});
  t->set_CaptionField(CString(u"Name"));
  t->set_Visible(false);
  list->Add(CObject(t));
  const std::u16string xml = Written(list);
  // A set with several flags is written as their names, joined by a comma and a space.
  EXPECT_NE(xml.find(u"<BarRepeat>BarRepeat_OnExpandedParent, BarRepeat_OnCollapsedParent</BarRepeat>"),
            std::u16string::npos);
  EXPECT_NE(xml.find(u"<Visible>False</Visible>"), std::u16string::npos);

  std::string stream;
  // Written has unpacked the text from its stream, so it is packed as a wide string again before
  // the serializer can read it.
  platform::TWriter(stream).WriteWideString(xml);
  platform::TReader reader(stream);
  // Starts empty, so the single item counted below can only come from the text. The serializer
  // creates it by class name, which needs the template class to be registered.
  Ref<TGanttbarTemplateList> back = MakeRef<TGanttbarTemplateList>();
  MakeRef<Serializer>(CString(u"Templates"), Ref<ISerializable>(back))->ReadSerializable(reader);
  ASSERT_EQ(back->Count(), 1);
  EXPECT_EQ(back->get_Item_template(0)->get_BarRepeat(),
            (BarRepeatFlags{BarRepeat_OnExpandedParent, BarRepeat_OnCollapsedParent}));
  EXPECT_EQ(back->get_Item_template(0)->get_CaptionField(), CString(u"Name"));
  // False differs from a new template's default, so this shows that the value was read and not
  // merely left alone.
  EXPECT_FALSE(back->get_Item_template(0)->get_Visible());
}

}  // namespace
}  // namespace zelqo
