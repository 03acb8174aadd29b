// How the framework's sorts and searches report a comparer's own failures: an
// IndexOutOfRangeException as ArgumentException "Arg_BogusIComparer" (where
// bogusOnIndexError), any other framework exception as InvalidOperationException
// "InvalidOperation_IComparerFailed" holding it. Code that sorts with SortRange on the
// answers of a comparer wraps each comparison in it to fail as CArray::Sort does.
//
//   SortRange(keys, 0, n, [&](int a, int b) { return GuardedCompare([&] { return Cmp(a, b); }, true); });
#pragma once

#include <cstdint>

#include "framework/system/CException.h"
#include "framework/system/Exception.h"

namespace zelqo {

template <class F>
int32_t GuardedCompare(F&& compare, bool bogusOnIndexError) {
  try {
    return compare();
  } catch (const IndexOutOfRangeException& e) {
    if (bogusOnIndexError) throw ArgumentException(CString(u"Arg_BogusIComparer"));
    throw InvalidOperationException(CString(u"InvalidOperation_IComparerFailed"), e);
  } catch (const CException& e) {
    throw InvalidOperationException(CString(u"InvalidOperation_IComparerFailed"), e);
  }
}

}  // namespace zelqo
