/*
 * Checks, for a table of status numbers, both the exception class and the message key that
 * GdiplusStatusCheck gives. Raises and MessageOf each call the check themselves, so a row is
 * raised twice. Rows 21 and -1 have no enumerator and pin the fallback for unknown numbers.
 */
#include "framework/resources/GdiplusStatus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "framework/system/CException.h"

namespace zelqo {
namespace {

// Classes derived from E count too; an exception of another type is swallowed and gives false, as
// does a plain return.
template <class E>
bool Raises(GdiplusStatus status) {
  try {
    GdiplusStatusCheck(status);
  } catch (const E&) {
    return true;
  } catch (...) {
  }
  return false;
}

// "<nothing>" equals no key in the table, so a status that raises nothing shows up as a mismatch.
std::string MessageOf(GdiplusStatus status) {
  try {
    GdiplusStatusCheck(status);
  } catch (const Exception& e) {
    return e.what();
  }
  return "<nothing>";
}

TEST(GdiplusStatusCheck, EachStatusRaisesItsClassWithItsKey) {
  const struct {
    int32_t status;
    std::function<bool(GdiplusStatus)> raisesClass;
    const char* message;
  } cases[] = {
      {1, Raises<ExternalException>, "GdiplusGenericError"},
      {7, Raises<ExternalException>, "GdiplusGenericError"},
      {2, Raises<ArgumentException>, "GdiplusInvalidParameter"},
      {3, Raises<OutOfMemoryException>, "GdiplusOutOfMemory"},
      {4, Raises<InvalidOperationException>, "GdiplusObjectBusy"},
      {5, Raises<OutOfMemoryException>, "GdiplusInsufficientBuffer"},
      {6, Raises<NotImplementedException>, "GdiplusNotImplemented"},
      {8, Raises<InvalidOperationException>, "GdiplusWrongState"},
      {10, Raises<FileNotFoundException>, "GdiplusFileNotFound"},
      {11, Raises<OverflowException>, "GdiplusOverflow"},
      {13, Raises<ArgumentException>, "GdiplusUnknownImageFormat"},
      {14, Raises<ArgumentException>, "GdiplusFontFamilyNotFound"},
      {16, Raises<ArgumentException>, "GdiplusNotTrueTypeFont_NoName"},
      {20, Raises<ArgumentException>, "GdiplusPropertyNotSupportedError"},
      {21, Raises<ExternalException>, "GdiplusUnknown"},
      {-1, Raises<ExternalException>, "GdiplusUnknown"},
  };
  for (const auto& c : cases) {
    // The enum has a fixed int32_t base, so 21 and -1 convert with a defined value.
    const auto status = static_cast<GdiplusStatus>(c.status);
    EXPECT_TRUE(c.raisesClass(status)) << "status " << c.status;
    EXPECT_EQ(MessageOf(status), c.message) << "status " << c.status;
  }
}

TEST(GdiplusStatusCheck, OkReturns) { EXPECT_NO_THROW(GdiplusStatusCheck(GdiplusStatus::Ok)); }

}  // namespace
}  // namespace zelqo
