/*
 * Checks bands, scales, their lists and the configuration that holds them, mostly through the
 * events they raise. A change starts in a band, is reported by its scale as "Bands" and comes out
 * of the configuration as a collection change. Most tests hook a local log to one of these levels,
 * make changes and compare the recorded lines exactly, so a missing, extra or misordered event
 * fails. Logs added to an event list are removed again before the test ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/system/CException.h"
#include "timebar/TTimebarConfiguration.h"
#include "timebar/TTimescale.h"
#include "timebar/TTimescaleBand.h"
#include "timebar/TTimescaleBandList.h"
#include "timebar/TTimescaleList.h"

namespace zelqo {
namespace {

// Records the events it hears, in order, as "source:detail".
class EventLog {
 public:
  void Property(TObject*, PropertyChangedEventArgs* args) { Lines.push_back(args->PropertyName.ToUtf8()); }
  void Changed(TObject* sender, NotifyCollectionChangedEventArgs*) { Lines.push_back(Tag(sender, "Changed")); }
  void Collection(TObject* sender, NotifyCollectionChangedEventArgs*) {
    Lines.push_back(Tag(sender, "CollectionChanged"));
  }
  // The proc carries this log's address, so the log has to outlive its registration. In the tests
  // the log is declared after the object it listens to and is destroyed first, hence the Remove at
  // their end.
  PropertyChangedEventHandlerProc PropertyProc() { return PropertyChangedEventHandlerProc::Of<&EventLog::Property>(this); }
  NotifyCollectionChangedEventHandlerProc ChangedProc() {
    return NotifyCollectionChangedEventHandlerProc::Of<&EventLog::Changed>(this);
  }
  NotifyCollectionChangedEventHandlerProc CollectionProc() {
    return NotifyCollectionChangedEventHandlerProc::Of<&EventLog::Collection>(this);
  }

  // The sender that counts as the configuration, compared by address. Set it before the first
  // event, since the tag is chosen when the event arrives.
  TObject* Expected = nullptr;
  std::vector<std::string> Lines;

 private:
  std::string Tag(TObject* sender, const char* what) const {
    return std::string(sender == Expected ? "configuration:" : "other:") + what;
  }
};

// A band with the given unit and format; everything else keeps the defaults that the next test
// lists.
Ref<ITimescaleBand> Band(Scale unit, const char16_t* format) {
  Ref<ITimescaleBand> band = MakeRef<TTimescaleBand>();
  band->set_Scale(unit);
  band->set_DisplayFormat(format);
  return band;
}

TEST(TimescaleBandTest, StartsWithTheDefaults) {
  Ref<ITimescaleBand> band = MakeRef<TTimescaleBand>();
  EXPECT_EQ(band->get_CellWidth(), 30);
  EXPECT_EQ(band->get_DisplayFormat(), CString(u"$"));
  EXPECT_EQ(band->get_Offset(), 0);
  EXPECT_EQ(band->get_Height(), -1);
  EXPECT_TRUE(band->get_Name().IsNull());
  EXPECT_FALSE(band->get_OwnerDraw());
  EXPECT_TRUE(band->get_Scale() == Scale_Day);
  EXPECT_TRUE(band->get_WeekStart() == DayOfWeek::Monday);
  EXPECT_EQ(band->get_Count(), 1);
  ASSERT_TRUE(band->get_Css());
  ASSERT_TRUE(band->get_CellCss());
  // Strip and cells are styled separately, so the two helpers must be distinct objects.
  EXPECT_NE(band->get_Css().get(), band->get_CellCss().get());
}

TEST(TimescaleBandTest, EverySetterRaisesItsNameOnlyOnAChange) {
  struct Case {
    const char* name;
    std::function<void(ITimescaleBand&)> set;
  };
  // Each value differs from the band's default, otherwise the first call would already be silent.
  // A count of 0 raises as well, because it is stored as given.
  const Case cases[] = {
      {"CellWidth", [](ITimescaleBand& b) { b.set_CellWidth(12); }},
      {"Count", [](ITimescaleBand& b) { b.set_Count(0); }},
      {"DisplayFormat", [](ITimescaleBand& b) { b.set_DisplayFormat(u"dd"); }},
      {"Height", [](ITimescaleBand& b) { b.set_Height(12); }},
      {"Name", [](ITimescaleBand& b) { b.set_Name(u"Day band"); }},
      {"Offset", [](ITimescaleBand& b) { b.set_Offset(2); }},
      {"OwnerDraw", [](ITimescaleBand& b) { b.set_OwnerDraw(true); }},
      {"Scale", [](ITimescaleBand& b) { b.set_Scale(Scale_Week); }},
      {"WeekStart", [](ITimescaleBand& b) { b.set_WeekStart(DayOfWeek::Sunday); }},
  };
  for (const Case& c : cases) {
    Ref<ITimescaleBand> band = MakeRef<TTimescaleBand>();
    EventLog log;
    Query<INotifyPropertyChanged>(band)->get_PropertyChanged()->Add(log.PropertyProc());
    c.set(*band);
    // The same value a second time must add no line, which is why one name is expected for two
    // calls.
    c.set(*band);
    EXPECT_EQ(log.Lines, std::vector<std::string>{c.name}) << c.name;
    Query<INotifyPropertyChanged>(band)->get_PropertyChanged()->Remove(log.PropertyProc());
  }
}

TEST(TimescaleBandTest, CellWidthNeverGoesBelowFive) {
  Ref<ITimescaleBand> band = MakeRef<TTimescaleBand>();
  EventLog log;
  Query<INotifyPropertyChanged>(band)->get_PropertyChanged()->Add(log.PropertyProc());
  band->set_CellWidth(3);
  EXPECT_EQ(band->get_CellWidth(), 5);
  // 3 is stored as 5, so the comparison for a change has to use the raised value: 5 against 5 is
  // silent, and so is -40. Comparing the raw 3 with the stored 5 would raise each time.
  band->set_CellWidth(3);
  band->set_CellWidth(-40);
  EXPECT_EQ(log.Lines, std::vector<std::string>{"CellWidth"});
  Query<INotifyPropertyChanged>(band)->get_PropertyChanged()->Remove(log.PropertyProc());
}

TEST(TimescaleBandTest, ANullNameEqualsANullNameButNotAnEmptyOne) {
  Ref<ITimescaleBand> band = MakeRef<TTimescaleBand>();
  EventLog log;
  Query<INotifyPropertyChanged>(band)->get_PropertyChanged()->Add(log.PropertyProc());
  // The name starts as null, so this call is silent; the empty string that follows is a different
  // value and gives the single event.
  band->set_Name(CString());
  band->set_Name(CString(u""));
  EXPECT_EQ(log.Lines, std::vector<std::string>{"Name"});
  Query<INotifyPropertyChanged>(band)->get_PropertyChanged()->Remove(log.PropertyProc());
}

TEST(TimescaleTest, ToStringIsTheNameOrTheClassName) {
  Ref<ITimescale> scale = MakeRef<TTimescale>();
  EXPECT_EQ(scale->ToString(), CString(u"TTimescale"));
  // An empty name falls back to the class name just as a null one does.
  scale->set_Name(u"");
  EXPECT_EQ(scale->ToString(), CString(u"TTimescale"));
  scale->set_Name(u"Day scale");
  EXPECT_EQ(scale->ToString(), CString(u"Day scale"));
}

TEST(TimescaleTest, ABandChangeRaisesBands) {
  Ref<ITimescale> scale = MakeRef<TTimescale>();
  Ref<ITimescaleBand> band = Band(Scale_Day, u"!5");
  EventLog log;
  Query<INotifyPropertyChanged>(scale)->get_PropertyChanged()->Add(log.PropertyProc());
  scale->get_Bands()->Add(CObject(band));
  band->set_CellWidth(40);
  scale->get_Bands()->RemoveAt(0);
  band->set_CellWidth(50);  // no longer in the scale
  // One line each for adding the band, changing its width to 40 and removing it. The width of 50
  // adds none, so the removal must also end the scale's listening to the band.
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"Bands", "Bands", "Bands"}));
  Query<INotifyPropertyChanged>(scale)->get_PropertyChanged()->Remove(log.PropertyProc());
}

TEST(TimescaleListsTest, ItemsOutsideTheListRaise) {
  Ref<TTimescaleBandList> bands = MakeRef<TTimescaleBandList>();
  EXPECT_THROW(bands->get_Item_band(0), ArgumentOutOfRangeException);
  Ref<TTimescaleList> scales = MakeRef<TTimescaleList>();
  scales->Add(CObject(Ref<ITimescale>(MakeRef<TTimescale>())));
  // With one scale in the list, 1 is the first index past the end.
  EXPECT_THROW(scales->get_Item_scale(1), ArgumentOutOfRangeException);
  EXPECT_THROW(scales->get_Item_scale(-1), ArgumentOutOfRangeException);
}

TEST(TimescaleListsTest, AddingNewMakesADefaultItemWithoutAddingIt) {
  Ref<TTimescaleBandList> bands = MakeRef<TTimescaleBandList>();
  Ref<ITimescaleBand> band = BandOf(bands->AddingNew());
  EXPECT_EQ(band->get_CellWidth(), 30);
  // The new item is only handed back; it joins the list when the caller adds it, so the count
  // stays 0.
  EXPECT_EQ(bands->Count(), 0);
  Ref<TTimescaleList> scales = MakeRef<TTimescaleList>();
  EXPECT_EQ(ScaleOf(scales->AddingNew())->get_Bands()->Count(), 0);
  EXPECT_EQ(scales->Count(), 0);
}

// A configuration with one scale of two bands, week above day. The week band has its settings
// moved off the defaults, so a value that a copy forgets shows up as a default in the comparison.
class TimebarConfigurationTest : public ::testing::Test {
 protected:
  TimebarConfigurationTest() : Configuration(nullptr) {
    Ref<ITimescale> scale = MakeRef<TTimescale>();
    scale->set_Name(u"Day scale");
    Week = Band(Scale_Week, u"ddd dd MMM yyyy");
    Week->set_Name(u"Week band");
    Week->set_Height(12);
    Week->set_Offset(1);
    Week->set_Count(2);
    Week->set_WeekStart(DayOfWeek::Sunday);
    Week->set_OwnerDraw(true);
    Week->set_CellWidth(44);
    Week->get_Css()->set_CssClass(u"weeks");
    Week->get_Css()->set_CssStyle(u"color: red");
    Week->get_CellCss()->set_CssClass(u"week");
    Week->get_CellCss()->set_CssStyle(u"color: blue");
    scale->get_Bands()->Add(CObject(Week));
    Ref<ITimescaleBand> day = Band(Scale_Day, u"!5");
    day->set_Name(u"Day band");
    scale->get_Bands()->Add(CObject(day));
    Configuration.get_Scales()->Add(CObject(scale));
  }

  TTimebarConfiguration Configuration;
  // Kept beside the configuration so that tests can change a band that is already inside it, and
  // compare it with its clone.
  Ref<ITimescaleBand> Week;
};

TEST_F(TimebarConfigurationTest, ABandChangeRaisesChangedThenCollectionChanged) {
  EventLog log;
  log.Expected = &Configuration;
  // The single Changed callback and the CollectionChanged list are separate hooks; one band change
  // must reach both, the callback first, with the configuration as sender and not the band or a
  // list.
  Configuration.set_Changed(log.ChangedProc());
  Configuration.get_CollectionChanged()->Add(log.CollectionProc());
  Week->set_DisplayFormat(u"dd");
  // Repeats the stored format, so it must not produce a second pair of lines.
  Week->set_DisplayFormat(u"dd");
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"configuration:Changed", "configuration:CollectionChanged"}));
  Configuration.get_CollectionChanged()->Remove(log.CollectionProc());
}

TEST_F(TimebarConfigurationTest, AddingAScaleTakesTheSameRoad) {
  EventLog log;
  log.Expected = &Configuration;
  Configuration.get_CollectionChanged()->Add(log.CollectionProc());
  Configuration.get_Scales()->Add(CObject(Ref<ITimescale>(MakeRef<TTimescale>())));
  // Index 1 is the scale just added, behind the fixture's own at 0. The band added to it gives the
  // second event, which shows that the configuration listens to scales that arrive later.
  ScaleOf(Configuration.get_Scales()->get_Item(1))->get_Bands()->Add(CObject(Band(Scale_Month, u"MMM")));
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"configuration:CollectionChanged", "configuration:CollectionChanged"}));
  Configuration.get_CollectionChanged()->Remove(log.CollectionProc());
}

TEST_F(TimebarConfigurationTest, AssignClonesEveryValueButTheNames) {
  TTimebarConfiguration copy(nullptr);
  copy.Assign(&Configuration);
  ASSERT_EQ(copy.get_Scales()->Count(), 1);
  Ref<ITimescale> scale = copy.get_Scales()->get_Item_scale(0);
  // The source scale is named "Day scale" and its bands have names too; the clones start with null
  // names, so code that finds a scale or band by name will not find it in a copy.
  EXPECT_TRUE(scale->get_Name().IsNull());
  ASSERT_EQ(scale->get_Bands()->Count(), 2);
  Ref<ITimescaleBand> week = scale->get_Bands()->get_Item_band(0);
  // A different address proves a clone; sharing the band would let an edit in one configuration
  // alter the other.
  EXPECT_NE(week.get(), Week.get());
  EXPECT_TRUE(week->get_Name().IsNull());
  EXPECT_EQ(week->get_DisplayFormat(), CString(u"ddd dd MMM yyyy"));
  EXPECT_EQ(week->get_Height(), 12);
  EXPECT_EQ(week->get_Offset(), 1);
  EXPECT_EQ(week->get_Count(), 2);
  EXPECT_TRUE(week->get_Scale() == Scale_Week);
  EXPECT_TRUE(week->get_WeekStart() == DayOfWeek::Sunday);
  EXPECT_TRUE(week->get_OwnerDraw());
  EXPECT_EQ(week->get_CellWidth(), 44);
  EXPECT_EQ(week->get_Css()->get_CssClass(), CString(u"weeks"));
  EXPECT_EQ(week->get_Css()->get_CssStyle(), CString(u"color: red"));
  EXPECT_EQ(week->get_CellCss()->get_CssClass(), CString(u"week"));
  EXPECT_EQ(week->get_CellCss()->get_CssStyle(), CString(u"color: blue"));
  // The helpers must be cloned as well: equal texts alone would also hold if both bands shared one
  // helper.
  EXPECT_NE(week->get_Css().get(), Week->get_Css().get());
  Ref<ITimescaleBand> day = scale->get_Bands()->get_Item_band(1);
  EXPECT_TRUE(day->get_Name().IsNull());
  EXPECT_EQ(day->get_DisplayFormat(), CString(u"!5"));

  // The copy listens to its own scales, not to the source's.
  EventLog log;
  log.Expected = &copy;
  copy.get_CollectionChanged()->Add(log.CollectionProc());
  // Moves the source band from 12 to 20, while the clone stays at 12. That makes the same call on
  // the clone below a real change, which raises exactly one event from the copy.
  Week->set_Height(20);
  EXPECT_TRUE(log.Lines.empty());
  week->set_Height(20);
  EXPECT_EQ(log.Lines, std::vector<std::string>{"configuration:CollectionChanged"});
  copy.get_CollectionChanged()->Remove(log.CollectionProc());
}

TEST_F(TimebarConfigurationTest, AssignFromAnythingElseRaises) {
  TObject other;
  EXPECT_THROW(Configuration.Assign(&other), InvalidCastException);
  EXPECT_THROW(Configuration.Assign(nullptr), InvalidCastException);
  // Both failed calls must leave the existing scale in place, so the argument has to be checked
  // before the old scales are cleared.
  EXPECT_EQ(Configuration.get_Scales()->Count(), 1);
}

TEST_F(TimebarConfigurationTest, AnswersItsInterfaces) {
  // Starts from the base interface alone, so both answers have to come from the query and not from
  // the static type.
  Ref<IBaseInterface> any = Ref<IBaseInterface>::Retain(static_cast<IBaseInterface*>(&Configuration));
  EXPECT_TRUE(Query<ITimebarConfiguration>(any));
  EXPECT_TRUE(Query<INotifyCollectionChanged>(any));
}

}  // namespace
}  // namespace zelqo
