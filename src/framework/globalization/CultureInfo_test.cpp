/*
 * Checks culture objects, the process-wide cultures, the records behind them and the empty culture
 * table. The cases expect an en-US user, 0x0409, and make Dutch, Thai, British and Polish data by
 * LCID where they need something else. Cultures made by a case belong to it and may be written,
 * but the default cultures and cached records are shared with the other cases. The case that
 * restarts the unit therefore has to put the en-US state back before it ends.
 */
#include "framework/globalization/CultureInfo.h"

#include <gtest/gtest.h>

#include "framework/globalization/CultureTable.h"
#include "framework/globalization/CultureTableRecord.h"
#include "framework/globalization/DateTimeFormatInfo.h"
#include "framework/globalization/Globalization.h"
#include "framework/globalization/internal/TestSupport.h"
#include "framework/system/CException.h"
#include "framework/system/Type.h"
#include "platform/CultureCompare.h"

namespace zelqo {
namespace {

using testing::ExpectRaises;
using testing::Utf8;
using CultureInfoTest = testing::GlobalizationTest;

constexpr int32_t kDutch = 0x0413;
constexpr int32_t kThai = 0x041E;  // Buddhist calendar by default

TEST_F(CultureInfoTest, InvariantCulture) {
  Ref<CultureInfo> inv = CCultureInfo::InvariantCulture();
  EXPECT_EQ(inv->GetLCID(), 127);
  // GetName takes a null name as not made yet, so the invariant culture must answer an empty
  // string that is not null.
  EXPECT_FALSE(inv->GetName().IsNull());
  EXPECT_EQ(Utf8(inv->GetName()), "");
  EXPECT_FALSE(inv->GetIsNeutralCulture());
  EXPECT_EQ(inv->GetParent(), nullptr);
  EXPECT_EQ(inv, CCultureInfo::InvariantCulture());
  EXPECT_EQ(Utf8(CCultureInfo::InvariantCulture()->GetName()), "");
}

TEST_F(CultureInfoTest, NumberFormatIsNeverNull) {
  // Readers take the decimal separator from the current culture's number format.
  Ref<NumberFormatInfo> def = CNumberFormatInfo::DefaultInfo();
  EXPECT_EQ(CCultureInfo::InvariantCulture()->GetNumberFormat(), def);
  EXPECT_EQ(CCultureInfo::CurrentCulture()->GetNumberFormat(), def);
  // A new culture has no number format of its own until SetNumberFormat is called, so it answers
  // the same shared object.
  EXPECT_EQ(MakeRef<CCultureInfo>(kDutch)->GetNumberFormat(), def);
}

TEST_F(CultureInfoTest, LcidGivesLowercaseNameAndFillsTheNameTables) {
  Ref<CultureInfo> dutch = MakeRef<CCultureInfo>(kDutch);
  EXPECT_EQ(dutch->GetLCID(), kDutch);
  EXPECT_EQ(Utf8(dutch->GetName()), "nl-nl");
  EXPECT_EQ(CultureTableRecord::NameToLCID(CString(u"nl-nl")), kDutch);
  // One LCID has two spellings: GetName answers "nl-nl" in lower case, while LCIDToName keeps the
  // country in capitals.
  EXPECT_EQ(Utf8(CultureTableRecord::LCIDToName(kDutch)), "nl-NL");
  EXPECT_EQ(Utf8(CCultureInfo::LCIDToLocaleName(0x0409)), "en-US");
}

TEST_F(CultureInfoTest, CreationRejectsSpecialAndUnknownLcids) {
  // The second argument matters: it selects the constructor that checks the LCID. The one-argument
  // constructor has no such checks.
  for (int32_t lcid : {0, 0x0400, 0x0800, 0x0C00, 0x1000})
    ExpectRaises<ArgumentException>([&] { (void)MakeRef<CCultureInfo>(lcid, true); },
                                    u"Argument_CultureNotSupported - culture");
  ExpectRaises<ArgumentOutOfRangeException>([] { (void)MakeRef<CCultureInfo>(-1, true); },
                                            u"ArgumentOutOfRange_NeedPosNum - culture");
  // No ISO names for it: not a culture.
  ExpectRaises<ArgumentException>([] { (void)MakeRef<CCultureInfo>(0x0013, true); },
                                  u"Argument_CultureNotSupported - culture");
  // 0x0013 has a primary language, so it gets past the bit test. The null comes from the
  // ArgumentException that is caught while the culture is being made.
  EXPECT_EQ(CCultureInfo::GetCultureByLCIDOrName(0x0013), nullptr);
  EXPECT_EQ(CCultureInfo::GetCultureByLCIDOrName(0x0400), nullptr);  // no primary language
  EXPECT_EQ(CCultureInfo::GetCultureByLCIDOrName(kDutch)->GetLCID(), kDutch);
}

TEST_F(CultureInfoTest, CulturesOfOneLcidShareTheirRecord) {
  auto a = MakeRef<CCultureInfo>(kDutch);
  // The one-argument constructor also asks for user overrides, so both objects want the same kind
  // of record and get the same pointer.
  auto b = MakeRef<CCultureInfo>(kDutch, true);
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->GetCultureTableRecord(), b->GetCultureTableRecord());
}

TEST_F(CultureInfoTest, OtherOverrideSettingOfACachedCultureIsNotImplemented) {
  // en-GB serves this test alone: the record cache lives as long as the process.
  (void)MakeRef<CCultureInfo>(0x0809, true);
  // 0x0809 passes the constructor's own checks. The refusal comes from the record lookup, where
  // this LCID is already cached with user overrides on.
  EXPECT_THROW((void)MakeRef<CCultureInfo>(0x0809, false), NotImplementedException);
}

TEST_F(CultureInfoTest, NonGregorianLocaleHasNoCalendar) {
  auto thai = MakeRef<CCultureInfo>(kThai);
  EXPECT_EQ(Utf8(thai->GetName()), "th-th");
  // The culture and its name can be made; the error appears only when the format info asks for the
  // calendar. The expected text is just the beginning of the message.
  ExpectRaises<CException>([&] { (void)thai->GetDateTimeFormat(); },
                           u"Calendars of type 7 are currently not supported.");
  // Raises a second time because the failed attempt stored no calendar.
  EXPECT_THROW((void)thai->GetCalendar(), CException);
}

TEST_F(CultureInfoTest, CalendarAndFormatInfoAreMadeOnceAndKept) {
  auto dutch = MakeRef<CCultureInfo>(kDutch);
  // The references are compared, so the second call has to answer the very object the first one
  // made.
  EXPECT_EQ(dutch->GetCalendar(), dutch->GetCalendar());
  EXPECT_EQ(dutch->GetDateTimeFormat(), dutch->GetDateTimeFormat());
  EXPECT_EQ(dutch->GetCalendar()->GetID(), 1);
}

TEST_F(CultureInfoTest, GetFormatAnswersTheFormatInfos) {
  auto dutch = MakeRef<CCultureInfo>(kDutch);
  // GetFormat answers a plain IInterface, so the result is queried for the wanted interface before
  // it is compared.
  EXPECT_EQ(Query<NumberFormatInfo>(dutch->GetFormat(Type(NumberFormatInfo::IID))), CNumberFormatInfo::DefaultInfo());
  EXPECT_EQ(Query<DateTimeFormatInfo>(dutch->GetFormat(Type(DateTimeFormatInfo::IID))), dutch->GetDateTimeFormat());
  EXPECT_EQ(dutch->GetFormat(Type(CultureInfo::IID)), nullptr);
  // Passing the bare GUID picks the other overload, which answers null even for the interface
  // found through Type above.
  EXPECT_EQ(dutch->GetFormat(NumberFormatInfo::IID), nullptr);
}

TEST_F(CultureInfoTest, WritesOfReadOnlyCulturesAreRefused) {
  Ref<CultureInfo> inv = CCultureInfo::InvariantCulture();
  // SetDateTimeFormat and IsReadOnly are not part of the CultureInfo interface, so the case needs
  // the object behind it.
  auto* c = dynamic_cast<CCultureInfo*>(inv->GetObject());
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->IsReadOnly());
  // The value is not null, so the read-only check is the only one that can raise here.
  ExpectRaises<InvalidOperationException>([&] { inv->SetNumberFormat(MakeRef<CNumberFormatInfo>()); },
                                          u"InvalidOperation_ReadOnly");
  ExpectRaises<InvalidOperationException>([&] { c->SetDateTimeFormat(MakeRef<CDateTimeFormatInfo>()); },
                                          u"InvalidOperation_ReadOnly");
  // The format info of a read-only culture is read-only too.
  ExpectRaises<InvalidOperationException>([&] { c->GetDateTimeFormat()->SetLongDatePattern(CString(u"yyyy")); },
                                          u"InvalidOperation_ReadOnly");
}

TEST_F(CultureInfoTest, WritableCultureTakesFormats) {
  auto dutch = MakeRef<CCultureInfo>(kDutch);
  EXPECT_FALSE(dutch->IsReadOnly());
  auto numbers = MakeRef<CNumberFormatInfo>();
  dutch->SetNumberFormat(numbers);
  // The culture keeps the object it was given, not a copy, so later changes to that object show
  // through the culture.
  EXPECT_EQ(dutch->GetNumberFormat(), Ref<NumberFormatInfo>(numbers));
  ExpectRaises<ArgumentNullException>([&] { dutch->SetNumberFormat(nullptr); }, u"ArgumentNull");
  auto dates = MakeRef<CDateTimeFormatInfo>();
  dutch->SetDateTimeFormat(dates);
  // The format was set before the first read, so the getter answers it and does not make one from
  // the record.
  EXPECT_EQ(dutch->GetDateTimeFormat(), Ref<DateTimeFormatInfo>(dates));
  ExpectRaises<ArgumentNullException>([&] { dutch->SetDateTimeFormat(nullptr); }, u"ArgumentNull");
}

TEST_F(CultureInfoTest, ProcessWideCulturesFollowTheUser) {
  EXPECT_EQ(CCultureInfo::UserDefaultCulture()->GetLCID(), 0x0409);
  // The user's locale and UI language are both 0x0409 here, so the UI default is the same object
  // and not merely an equal one.
  EXPECT_EQ(CCultureInfo::UserDefaultUICulture(), CCultureInfo::UserDefaultCulture());
  EXPECT_EQ(CCultureInfo::CurrentCulture(), CCultureInfo::UserDefaultCulture());
  auto* c = dynamic_cast<CCultureInfo*>(CCultureInfo::UserDefaultCulture()->GetObject());
  EXPECT_TRUE(c->IsReadOnly());
}

TEST_F(CultureInfoTest, StartUpTakesTheUserCultureAndItsComparison) {
  // Restart the unit for a German user, then put the test environment's back.
  GlobalizationUnitShutdown();
  {
    // The German locale holds only within this block. The checks after it still see German, which
    // shows that start-up takes the user's culture once and keeps it.
    ScopedUserLocale german(0x0407);
    GlobalizationUnitStartup();
  }
  EXPECT_EQ(Utf8(CCultureInfo::UserDefaultCulture()->GetName()), "de-de");
  EXPECT_EQ(Utf8(CCultureInfo::CurrentCulture()->GetName()), "de-de");
  // 5 March 2010 in the German short pattern has the day first, two digits for day and month, and
  // dots between them.
  EXPECT_EQ(Utf8(CDateTime::Create(2010, 3, 5).ToString(CString(u"d"))), "05.03.2010");
  EXPECT_EQ(platform::CurrentCultureCompare().LocaleName(), "de_DE");
  // The checks above do not end the case when they fail, so this second restart still runs and
  // gives the later cases their en-US defaults.
  GlobalizationUnitShutdown();
  GlobalizationUnitStartup();
  EXPECT_EQ(CCultureInfo::UserDefaultCulture()->GetLCID(), 0x0409);
}

TEST_F(CultureInfoTest, VerifyCultureName) {
  // The empty name has no character to refuse, so it passes even with throwException set.
  EXPECT_TRUE(CCultureInfo::VerifyCultureName(CCultureInfo::InvariantCulture(), true));
  EXPECT_TRUE(CCultureInfo::VerifyCultureName(MakeRef<CCultureInfo>(kDutch), true));
}

TEST_F(CultureInfoTest, LcidParts) {
  // The low 16 bits of 0x00010407 are the language, 0x0407, and the four bits above them are the
  // sort order, 1.
  EXPECT_EQ(CCultureInfo::GetLangID(0x00010407), 0x0407);
  EXPECT_EQ(CCultureInfo::GetSortID(0x00010407), 1);
  EXPECT_TRUE(CCultureInfo::IsValidLCID(12345, 0));
}

TEST_F(CultureInfoTest, CultureNamesAreValidated) {
  // Letters are lowered, while '-', '_' and digits stay as they are.
  EXPECT_EQ(Utf8(CultureTableRecord::ValidateCulturePieceToLower(CString(u"NL-nl_1"), CString(u"name"), 84)),
            "nl-nl_1");
  CString longest(std::u16string(84, u'a'));
  // The limit is inclusive: 84 characters pass and 85 raise.
  EXPECT_EQ(CultureTableRecord::ValidateCulturePieceToLower(longest, CString(u"name"), 84).GetLength(), 84);
  ExpectRaises<ArgumentException>(
      [] { CultureTableRecord::ValidateCulturePieceToLower(CString(std::u16string(85, u'a')), CString(u"name"), 84); },
      u"Argument_NameTooLong - name");
  ExpectRaises<ArgumentException>(
      [] { CultureTableRecord::ValidateCulturePieceToLower(CString(u"nl nl"), CString(u"name"), 84); },
      u"Argument_NameContainsInvalidCharacters - name");
}

TEST_F(CultureInfoTest, RecordReadsTheLocaleDatabase) {
  CultureTableRecord* r = CultureTableRecord::GetCultureTableRecord(kDutch, true);
  EXPECT_EQ(Utf8(r->SSHORTDATE()), "d-M-yyyy");
  EXPECT_EQ(Utf8(r->SSHORTTIME()), "H:mm");
  EXPECT_EQ(Utf8(r->SMONTHDAY()), "dd MMMM");
  EXPECT_EQ(r->IFIRSTDAYOFWEEK(), 0);  // Monday
  EXPECT_EQ(r->ICALENDARTYPE(), 1);
  EXPECT_EQ(r->SDAYNAMES().size(), 7u);
  // The day names start at Sunday, while the first day of the week above counts from Monday as 0.
  // The two numbers cannot index each other's list without a shift.
  EXPECT_EQ(Utf8(r->SDAYNAMES()[0]), "zondag");
  // The plain month list has 13 entries and the genitive one 12, so a loop over one must not take
  // its bound from the other.
  EXPECT_EQ(r->SMONTHNAMES().size(), 13u);
  EXPECT_EQ(r->SMONTHGENITIVENAMES().size(), 12u);
  // Index 2 is March, since the lists count months from 0.
  EXPECT_EQ(Utf8(r->SABBREVMONTHGENITIVENAMES()[2]), "mrt");
  EXPECT_FALSE(r->IsNeutralCulture());
  EXPECT_THROW(r->SADERA(), NotImplementedException);
  EXPECT_THROW(r->SetCultureName(CString(u"x")), NotImplementedException);
  // Polish has genitive month names; the record reads them as they stand beside a day.
  CultureTableRecord* pl = CultureTableRecord::GetCultureTableRecord(0x0415, true);
  EXPECT_EQ(Utf8(pl->SMONTHGENITIVENAMES()[0]), "stycznia");
}

TEST_F(CultureInfoTest, TheCultureTableHoldsNothing) {
  Ref<CultureTable> table = CCultureTable::Default();
  // Starts non-empty so that the last check can tell a cleared name from one never written. The
  // lookup by LCID leaves it alone; the lookup by name empties it.
  CString actualName(u"x");
  EXPECT_EQ(table->GetDataItemFromCultureID(0x0413, actualName), -1);
  // Starts at 0 for the same reason: the -1 expected below must have been written by the lookup.
  int32_t culture = 0;
  EXPECT_EQ(table->GetDataItemFromCultureName(CString(u"nl-nl"), culture, actualName), -1);
  EXPECT_EQ(culture, -1);
  EXPECT_EQ(Utf8(actualName), "");
}

}  // namespace
}  // namespace zelqo
