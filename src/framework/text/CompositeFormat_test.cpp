/*
 * Checks how numbered items in a UTF-16 text are expanded by CString::Format and by
 * CStringBuilder::AppendFormat. Most cases pass through a small Format helper; those about null
 * input, overloads, providers and builders call the library directly. Small provider and value
 * classes write their format text into the result, so a test can see who was asked to format a
 * value and with what.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/system/CDateTime.h"
#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/IFormatProvider.h"
#include "framework/text/CStringBuilder.h"
#include "platform/LocaleProvider.h"

namespace zelqo {
namespace {

// Takes a vector so that a test can write its arguments as a braced list, each value converting to
// CObject.
CString Format(const char16_t* format, std::vector<CObject> args) { return CString::Format(CString(format), args); }

// Numbers are written in the user's culture: every test pins it.
class CompositeFormat : public ::testing::Test {
 private:
  // GoogleTest builds a new fixture for each test, so the locale is in place before the body runs.
  // Expectations such as "1.5" rely on its decimal point.
  ScopedUserLocale Locale_{LocaleId::EnglishUS};
};

// A positive width pads on the left and a negative one on the right: 42 in {0,5} gets three spaces
// before it. Doubled braces stand for one, so "{{{0}}}" reads as an opening brace, the item and a
// closing brace.
TEST_F(CompositeFormat, ExpandsFormatItems) {
  const struct {
    const char16_t* format;
    std::vector<CObject> args;
    const char16_t* text;
  } cases[] = {
      {u"{0,5}", {int32_t{42}}, u"   42"},
      {u"{0,-5}|", {int32_t{42}}, u"42   |"},
      {u"{{{0}}}", {int32_t{7}}, u"{7}"},
      {u"{0:N2}", {int32_t{42}}, u"42"},  // integers take no format
      {u"{0,2}", {int32_t{12345}}, u"12345"},  // never cut
      {u"{0 , -3 }|", {int32_t{7}}, u"7  |"},
      {u"no items", {int32_t{1}}, u"no items"},
      {u"{1}{0}{1}", {CString(u"a"), CString(u"b")}, u"bab"},
      {u"[{0}]", {CObject()}, u"[]"},  // null is empty
      {u"[{0,3}]", {CObject()}, u"[   ]"},
      {u"{0}", {int64_t{-9000000000}}, u"-9000000000"},
      {u"{0}/{1}", {true, false}, u"True/False"},
      {u"{0}", {1.5}, u"1.5"},
      {u"{0:%.2f}", {3.14159}, u"3.14"},
      {u"{0:}", {2.5}, u"2.5"},  // an empty format text is no format
      {u"{0}", {CString(u"text")}, u"text"},
      {u"Cannot cast CObject from {0} to {1}.", {CString(u"Int32"), CString(u"String")},
       u"Cannot cast CObject from Int32 to String."},
  };
  // The format text is streamed because a failure in any row reports this same source line.
  for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.args), CString(c.text)) << CString(c.format).ToUtf8();
}

// Spaces may follow an index, as in "{0 , -3 }" above, but "{ 0}" with a space before it is an
// error. In "{0}}" the item is complete and the brace left over is what fails.
TEST_F(CompositeFormat, MalformedTextIsAFormatError) {
  for (const char16_t* format : {u"{0", u"{x}", u"{}", u"}", u"a}b", u"{0}}", u"{", u"{0,}", u"{0,-}", u"{0,5x}",
                                 u"{0:abc", u"{0:a{b}", u"{ 0}", u"{0 1}"}) {
    try {
      Format(format, {int32_t{1}});
      // Reached only when nothing was thrown. ADD_FAILURE lets the loop go on to the next text,
      // where FAIL would leave the test.
      ADD_FAILURE() << CString(format).ToUtf8();
    } catch (const FormatException& e) {
      EXPECT_STREQ(e.what(), "Format_InvalidString") << CString(format).ToUtf8();
    }
  }
}

// With one argument only index 0 is valid. "{01}" is well formed and means index 1, so it must
// give the range error and not the syntax error; the same holds for the very long indexes.
TEST_F(CompositeFormat, IndexPastTheArgumentsIsOutOfRange) {
  for (const char16_t* format : {u"{1}", u"{9999999}", u"{10000000}", u"{01}"}) {
    try {
      Format(format, {int32_t{1}});
      ADD_FAILURE() << CString(format).ToUtf8();
    } catch (const FormatException& e) {
      EXPECT_STREQ(e.what(), "Format_IndexOutOfRange");
    }
  }
}

// The exception text is the name of the rejected parameter, which tells the two cases apart.
TEST_F(CompositeFormat, NullFormatAndNoArgumentsAreRejected) {
  try {
    CString::Format(CString(), CObject(int32_t{1}));
    FAIL();
  } catch (const ArgumentNullException& e) {
    EXPECT_STREQ(e.what(), "format");
  }
  try {
    // A default-constructed span has a null data pointer and length 0.
    CString::Format(CString(u"{0}"), std::span<const CObject>());
    FAIL();
  } catch (const ArgumentNullException& e) {
    EXPECT_STREQ(e.what(), "args");
  }
}

TEST_F(CompositeFormat, OverloadsTakeOneTwoOrThreeArguments) {
  const CObject a = CString(u"a"), b = int32_t{2}, c = 3.5;
  EXPECT_EQ(CString::Format(CString(u"{0}"), a), CString(u"a"));
  EXPECT_EQ(CString::Format(CString(u"{0}{1}"), a, b), CString(u"a2"));
  EXPECT_EQ(CString::Format(CString(u"{0}{1}{2}"), a, b, c), CString(u"a23.5"));
}

// A provider whose custom formatter writes "<format|value>" for strings and leaves
// everything else to the value.
class TaggingFormatter : public Implements<TBaseInterfacedObject, IFormatProvider, ICustomFormatter> {
 public:
  Ref<IInterface> GetFormat(const GUID&) override { return nullptr; }
  Ref<IInterface> GetFormat(const Type& type) override {
    // Hands out this same object as the formatter, so LastProvider is recorded on the provider
    // that the test holds.
    if (type == Type(ICustomFormatter::IID)) return Ref<IInterface>::Retain(static_cast<ICustomFormatter*>(this));
    return nullptr;
  }
  CString Format(const CString& format, const CObject& arg, const Ref<IFormatProvider>& provider) override {
    LastProvider = provider.get();
    // A null result means the formatter declines, and the value is then formatted as usual. The
    // null check comes first so that GetKind is asked only of a real value.
    if (arg.IsNull() || arg.GetKind() != System_String) return CString();
    return CString::Concat({CString(u"<"), format.IsNull() ? CString(u"null") : format, CString(u"|"),
                            arg.ToCString(), CString(u">")});
  }
  // Kept only to compare addresses; it holds no reference.
  IFormatProvider* LastProvider = nullptr;
};

TEST_F(CompositeFormat, CustomFormatterIsAskedFirst) {
  Ref<TaggingFormatter> provider = MakeRef<TaggingFormatter>();
  const CObject args[] = {CString(u"x"), int32_t{5}};
  // Inside an item doubled braces are also reduced, so the formatter receives "a}b{c". It declines
  // the number, which is still padded to width 3: one separating space plus two of padding come
  // before the 5. The last item has no format text, hence "null".
  EXPECT_EQ(CString::Format(provider, CString(u"{0:a}}b{{c} {1,3} {0}"), args), CString(u"<a}b{c|x>   5 <null|x>"));
  EXPECT_EQ(provider->LastProvider, static_cast<IFormatProvider*>(provider.get()));
}

// An interface value that formats itself.
class Money : public Implements<TBaseInterfacedObject, IFormattable> {
 public:
  using TBaseInterfacedObject::ToString;
  // A null format means the item had none: {0} gives "EUR plain" and {0:C2} gives "EUR C2".
  CString ToString(const CString& format, const Ref<IFormatProvider>&) override {
    return CString::Concat(CString(u"EUR "), format.IsNull() ? CString(u"plain") : format);
  }
};

class Plain : public TBaseInterfacedObject {
 public:
  CString ToString() override { return CString(u"plain object"); }
};

// Plain offers no IFormattable, so its "C2" is ignored without an error and ToString() supplies
// the text.
TEST_F(CompositeFormat, InterfacesFormatThemselvesWhenFormattable) {
  Ref<IBaseInterface> money = MakeRef<Money>();
  Ref<IBaseInterface> plain = MakeRef<Plain>();
  EXPECT_EQ(Format(u"{0:C2} {0}", {money}), CString(u"EUR C2 EUR plain"));
  EXPECT_EQ(Format(u"{0:C2}", {plain}), CString(u"plain object"));
}

TEST_F(CompositeFormat, DatesFormatThemselves) {
  const CDateTime date = CDateTime::Create(2011, 1, 31, 14, 30, 0, 0);
  // The expected text comes from the date's own ToString with no format and no provider, so no
  // date spelling is fixed here.
  EXPECT_EQ(Format(u"[{0}]", {date.ToCObject()}),
            CString::Concat(CString(u"["), date.ToString(CString(), nullptr), CString(u"]")));
}

TEST_F(CompositeFormat, AppendFormatAppendsToTheBuilder) {
  Ref<CStringBuilder> sb = MakeRef<CStringBuilder>();
  sb->Append(u"n=");
  const CObject args[] = {int32_t{3}};
  sb->AppendFormat(nullptr, CString(u"{0}"), args).Append(u'.');
  EXPECT_EQ(sb->ToString(), CString(u"n=3."));
}

// Appending is not all or nothing: "ok ", the 3 and the space are already in the builder when the
// lone brace fails. A caller that catches the error still has that partial text.
TEST_F(CompositeFormat, AnErrorLeavesTheTextBeforeItAppended) {
  Ref<CStringBuilder> sb = MakeRef<CStringBuilder>();
  const CObject args[] = {int32_t{3}};
  EXPECT_THROW(sb->AppendFormat(nullptr, CString(u"ok {0} {"), args), FormatException);
  EXPECT_EQ(sb->ToString(), CString(u"ok 3 "));
}

}  // namespace
}  // namespace zelqo
