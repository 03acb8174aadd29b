// String comparers for the string keys of hash tables and sorted lists.
//
//   Ref<StringComparer> names = StringComparer::OrdinalIgnoreCase();
//   names->Equals(CObject(u"Title"), CObject(u"TITLE"));   // true
//
// Despite the name, OrdinalComparer compares by the culture comparison of CString (the
// user's locale), case-sensitive or ignoring case. Through the CObject operations, values
// that are not strings raise the cast error; the null value sorts first.
//
// The two shared comparers are created once, on first use, and live until the process
// ends. Thread rules: comparers hold no mutable state and may be used from any thread.
#pragma once

#include <cstdint>

#include "framework/system/BaseInterface.h"
#include "framework/system/IComparer.h"

namespace zelqo {

class StringComparer : public Implements<TBaseInterfacedObject, IComparer>, public virtual IEqualityComparer {
 public:
  // The shared case-sensitive and ignore-case OrdinalComparer.
  static Ref<StringComparer> Ordinal();
  static Ref<StringComparer> OrdinalIgnoreCase();

  // IComparer: 0 when reference-equal; a null x first, a null y last; otherwise the strings
  // by Compare (CString).
  int32_t Compare(const CObject& x, const CObject& y) override;
  // IEqualityComparer: true when reference-equal or both null; otherwise the strings by
  // Equals (CString).
  bool Equals(const CObject& x, const CObject& y) override;
  // IEqualityComparer: CObject's hash (the string hash for strings).
  int32_t GetHashCode(const CObject& obj) override;

  virtual int32_t Compare(const CString& x, const CString& y) = 0;
  virtual bool Equals(const CString& x, const CString& y) = 0;

  // The object's own identity operations stay reachable beside the comparer's.
  using TBaseInterfacedObject::Equals;
  using TBaseInterfacedObject::GetHashCode;
};

class OrdinalComparer final : public StringComparer {
 public:
  explicit OrdinalComparer(bool ignoreCase) : IgnoreCase_(ignoreCase) {}

  using StringComparer::Compare;
  using StringComparer::Equals;
  using StringComparer::GetHashCode;
  // With ignoreCase CString::CompareIgnoreCase (NullReferenceException for a null string),
  // else CString::Compare (null first).
  int32_t Compare(const CString& x, const CString& y) override;
  bool Equals(const CString& x, const CString& y) override;
  // With ignoreCase a string hashes by its upper-case form, so keys that compare equal
  // ignoring case land in the same bucket.
  int32_t GetHashCode(const CObject& obj) override;

 private:
  bool IgnoreCase_;
};

}  // namespace zelqo
