/*
 * Pins down the text and codes that the exception classes carry, and what ThrowHelper and
 * ZELQO_ASSERT raise. The table-driven tests hold one lambda per row, so that construction and
 * throw both happen inside the loop's try block. The handlers catch by const reference to
 * CException, which keeps the thrown object's own type and lets one handler read what(),
 * GetMessage() and GetHResult() for each class. Message and code depend on the constructor used as
 * well as on the class, so one class can take several rows.
 */
#include "framework/system/CException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/system/CObject.h"
#include "framework/system/ThrowHelper.h"
#include "framework/system/Type.h"

namespace zelqo {
namespace {

// An empty or null message is replaced by the class name in most rows, but the rows expecting ""
// show constructors that leave it empty, such as ObjectDisposedException with one argument. A
// parameter name is joined after " - ", even when it is null: "m" with a null name gives "m - ",
// while an empty message with "p" gives "ArgumentException - p". ArgumentNullException treats a
// single argument as the message, and with two arguments shows neither of them.
TEST(CExceptionMessage, EmptyMessageBecomesTheClassName) {
  const struct {
    std::function<void()> raise;
    const char* message;
  } cases[] = {
      {[] { throw CException(CString(u"")); }, "CException"},
      {[] { throw CException(CString()); }, "CException"},
      {[] { throw ArgumentException(CString(u""), CString(u"p")); }, "ArgumentException - p"},
      {[] { throw ArgumentException(CString(u"m"), CString()); }, "m - "},
      {[] { throw ArgumentException(); }, "Arg_ArgumentException"},
      {[] { throw ArgumentOutOfRangeException(CString(u"startIndex"), CString(u"ArgumentOutOfRange_Index")); },
       "ArgumentOutOfRange_Index - startIndex"},
      {[] { throw ArgumentOutOfRangeException(CString(u"p"), CString(u"")); }, "ArgumentOutOfRangeException - p"},
      {[] { throw ArgumentOutOfRangeException(); }, "Arg_ArgumentOutOfRangeException"},
      {[] { throw ArgumentNullException(CString(u"p"), CString(u"m")); }, "ArgumentNull_Generic"},
      {[] { throw ArgumentNullException(CString(u"")); }, "ArgumentNullException"},
      {[] { throw InvalidOperationException(CString()); }, "InvalidOperationException"},
      {[] { throw FormatException(CString(u"Format_InvalidString")); }, "Format_InvalidString"},
      {[] { throw KeyNotFoundException(); }, ""},
      {[] { throw NotImplementedException(); }, ""},
      {[] { throw NullReferenceException(); }, "Arg_NullReferenceException"},
      {[] { throw IndexOutOfRangeException(); }, "Arg_IndexOutOfRangeException"},
      {[] { throw OutOfMemoryException(); }, "OutOfMemory"},
      {[] { throw OutOfMemoryException(CString(u"GdiplusOutOfMemory")); }, "GdiplusOutOfMemory"},
      {[] { throw ExternalException(CString(u"GdiplusGenericError")); }, "GdiplusGenericError"},
      {[] { throw ExternalException(CString()); }, "ExternalException"},
      {[] { throw FileNotFoundException(CString(u"GdiplusFileNotFound")); }, "GdiplusFileNotFound"},
      {[] { throw ObjectDisposedException(CString(u"obj")); }, ""},
      {[] { throw ObjectDisposedException(CString(u"obj"), CString(u"")); }, "ObjectDisposedException"},
  };
  for (const auto& c : cases) {
    try {
      c.raise();
      // ADD_FAILURE records the problem and lets the loop go on to the next row, where FAIL would
      // leave the test.
      ADD_FAILURE() << "no exception for " << c.message;
    } catch (const CException& e) {
      // Wrapping what() in a std::string compares characters; two plain char pointers would be
      // compared by address.
      EXPECT_EQ(std::string(e.what()), c.message);
      // A C string can't tell a null message from an empty one, so this checks separately that the
      // message is non-null, also in the rows expecting "".
      EXPECT_FALSE(e.GetMessage() == nullptr);
    }
  }
}

// The code varies with the constructor too. ArgumentOutOfRangeException has 0x80131502 when given
// a name and a message but 0 when given one string, and ArgumentNullException has 0x80004003
// without arguments but 0 with one.
TEST(CExceptionHResult, FollowsTheClass) {
  const struct {
    std::function<void()> raise;
    uint32_t hresult;
  } cases[] = {
      {[] { throw ArgumentException(CString(u"m")); }, 0x80070057u},
      {[] { throw ArgumentOutOfRangeException(CString(u"p"), CString(u"m")); }, 0x80131502u},
      {[] { throw ArgumentOutOfRangeException(CString(u"p")); }, 0u},
      {[] { throw ArgumentNullException(); }, 0x80004003u},
      {[] { throw ArgumentNullException(CString(u"values")); }, 0u},
      {[] { throw BadImageFormatException(CString(u"m"), CException(CString(u"i"))); }, 0x8007000Bu},
      {[] { throw InvalidCastException(CString(u"m")); }, 0u},
      {[] { throw InvalidOperationException(CString(u"m")); }, 0x80131509u},
      {[] { throw KeyNotFoundException(); }, 0x80131577u},
      {[] { throw NotSupportedException(CString(u"m")); }, 0x80131515u},
      {[] { throw NotImplementedException(); }, 0x80004001u},
      {[] { throw ObjectDisposedException(CString(u"o")); }, 0u},
      {[] { throw ObjectDisposedException(CString(u"o"), CString(u"m")); }, 0x80131622u},
      {[] { throw OutOfMemoryException(); }, 0x8007000Eu},
      {[] { throw ExternalException(CString(u"m")); }, 0x80004005u},
      {[] { throw FileNotFoundException(CString(u"m")); }, 0x80070002u},
  };
  for (const auto& c : cases) {
    try {
      c.raise();
    } catch (const CException& e) {
      // The cast compares the codes as unsigned bit patterns: 0x80070057 has its top bit set and
      // would be negative as a signed 32-bit number.
      EXPECT_EQ(static_cast<uint32_t>(e.GetHResult()), c.hresult) << e.what();
    }
  }
}

// EXPECT_THROW accepts a class derived from the named one, so each of these lines proves that a
// handler for the parent also takes the child. Changing a base class can therefore break callers
// even if messages and codes stay the same.
TEST(CExceptionHierarchy, RootsInStdExceptionWithTheDotNetParents) {
  EXPECT_THROW(throw ArgumentNullException(), ArgumentException);
  EXPECT_THROW(throw BadImageFormatException(CString(), CException(CString())), ArgumentException);
  EXPECT_THROW(throw KeyNotFoundException(), CException);
  EXPECT_THROW(throw NotSupportedException(CString()), Exception);
  EXPECT_THROW(throw NullReferenceException(), std::exception);
  EXPECT_EQ(ArgumentNullException().ClassName().ToNativeString(), u"ArgumentNullException");
}

TEST(CExceptionMessage, WhatIsUtf8OfTheMessage) {
  CException e(CString(u"\u00e9t\u00e9"));
  // Three UTF-16 units become five bytes: each U+00E9 encodes as C3 A9 and the "t" stays one byte.
  // The "t" is no hexadecimal digit, so it also ends the escape before it.
  EXPECT_STREQ(e.what(), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(e.GetMessage().ToNativeString(), u"\u00e9t\u00e9");
}

// Enum values are cast from integers here to reach both edges of the lookups. For arguments, 19
// still yields "mode", while 20 and -1 yield an empty string, so the lookup has to guard against
// negative values as well as large ones.
TEST(ThrowHelper, NamesOutsideTheTablesAreEmpty) {
  EXPECT_EQ(ThrowHelper::GetResourceName(static_cast<ExceptionResource>(0)).ToNativeString(),
            u"Argument_ImplementIComparable");
  EXPECT_EQ(ThrowHelper::GetResourceName(ExceptionResource::NotSupported_InComparableType).ToNativeString(),
            u"NotSupported_InComparableType");
  CString beyond = ThrowHelper::GetResourceName(static_cast<ExceptionResource>(44));
  // An unknown value gives an empty string and not a null one, so the result can be read without a
  // null check.
  EXPECT_FALSE(beyond == nullptr);
  EXPECT_EQ(beyond.GetLength(), 0);
  EXPECT_EQ(ThrowHelper::GetArgumentName(static_cast<ExceptionArgument>(19)).ToNativeString(), u"mode");
  EXPECT_EQ(ThrowHelper::GetArgumentName(static_cast<ExceptionArgument>(20)).GetLength(), 0);
  EXPECT_EQ(ThrowHelper::GetArgumentName(static_cast<ExceptionArgument>(-1)).GetLength(), 0);
}

// The enum values end up as text in the message: ArgumentOutOfRange_Index with index reads
// "ArgumentOutOfRange_Index - index", and count alone reads "count". The code need not match that
// of a directly built exception: ThrowArgumentNullException carries 0x80070057, not the 0 or
// 0x80004003 of the constructors tested above.
TEST(ThrowHelper, RaisesWithKeyAndParameterName) {
  const struct {
    std::function<void()> raise;
    const char* message;
    uint32_t hresult;
  } cases[] = {
      {[] { ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::index, ExceptionResource::ArgumentOutOfRange_Index); },
       "ArgumentOutOfRange_Index - index", 0x80131502u},
      {[] { ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::count); }, "count", 0u},
      {[] { ThrowHelper::ThrowArgumentNullException(ExceptionArgument::key); }, "key", 0x80070057u},
      {[] { ThrowHelper::ThrowArgumentException(ExceptionResource::Argument_AddingDuplicate); },
       "Argument_AddingDuplicate", 0x80070057u},
      {[] { ThrowHelper::ThrowInvalidOperationException(ExceptionResource::InvalidOperation_EnumFailedVersion); },
       "InvalidOperation_EnumFailedVersion", 0x80131509u},
      {[] { ThrowHelper::ThrowNotSupportedException(ExceptionResource::NotSupported_ReadOnlyCollection); },
       "NotSupported_ReadOnlyCollection", 0x80131515u},
      {[] { ThrowHelper::ThrowKeyNotFoundException(); }, "", 0x80131577u},
      {[] { ThrowHelper::ThrowWrongKeyTypeArgumentException(CObject(), Type()); }, "Arg_WrongType - key", 0x80070057u},
      {[] { ThrowHelper::ThrowWrongValueTypeArgumentException(CObject(), Type()); }, "Arg_WrongType - value",
       0x80070057u},
  };
  for (const auto& c : cases) {
    try {
      c.raise();
      ADD_FAILURE() << "no exception for " << c.message;
    } catch (const CException& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
      EXPECT_EQ(static_cast<uint32_t>(e.GetHResult()), c.hresult) << c.message;
    }
  }
  // The loop catches any CException, and 0x80070057 is shared with the ArgumentException rows, so
  // the exact class needs its own check.
  EXPECT_THROW(ThrowHelper::ThrowArgumentNullException(ExceptionArgument::key), ArgumentNullException);
}

TEST(Assertion, NamesTheFileAndLineInEveryBuild) {
  int line = 0;
  try {
    // The assertion must stay on the line directly after this one, because the expected number is
    // computed as the current line plus one. Declaring the variable outside the try block keeps it
    // readable in the handler.
    line = __LINE__ + 1;
    ZELQO_ASSERT(1 + 1 == 3);
    ADD_FAILURE() << "no exception";
  } catch (const EAssertionFailed& e) {
    std::string what = e.what();
    // With start position 0, rfind can only match at the beginning, which makes this a "starts
    // with" test.
    EXPECT_EQ(what.rfind("Assertion failure (", 0), 0u) << what;
    // Only the end of the path is matched, since the directories before the file name can differ
    // between builds.
    EXPECT_NE(what.find("CException_test.cpp, line " + std::to_string(line) + ")"), std::string::npos) << what;
  }
  EXPECT_NO_THROW(ZELQO_ASSERT(true));
}

}  // namespace
}  // namespace zelqo
