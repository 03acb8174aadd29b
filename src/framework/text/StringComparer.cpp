/*
 * Orders, matches and hashes string keys that arrive as CObject values. The CObject operations
 * settle identity and null first, then convert both sides and pass them to the CString overloads,
 * where the case flag picks the comparison. Hashing follows the same flag.
 */
#include "framework/text/StringComparer.h"

#include <vector>

#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "platform/CaseMapping.h"

namespace zelqo {

Ref<StringComparer> StringComparer::Ordinal() {
  // Created once on first use (thread-safe) and released when the process ends.
  static const Ref<StringComparer> instance = MakeRef<OrdinalComparer>(false);
  return instance;
}

Ref<StringComparer> StringComparer::OrdinalIgnoreCase() {
  static const Ref<StringComparer> instance = MakeRef<OrdinalComparer>(true);
  return instance;
}

int32_t StringComparer::Compare(const CObject& x, const CObject& y) {
  // Two nulls have to leave here with 0, because the next line would answer -1 for them.
  if (CObject::ReferenceEquals(x, y)) return 0;
  if (x.IsNull()) return -1;
  if (y.IsNull()) return 1;
  return Compare(x.ToCString(), y.ToCString());
}

bool StringComparer::Equals(const CObject& x, const CObject& y) {
  if (CObject::ReferenceEquals(x, y)) return true;
  if (x.IsNull()) return y.IsNull();
  if (y.IsNull()) return false;
  return Equals(x.ToCString(), y.ToCString());
}

int32_t StringComparer::GetHashCode(const CObject& obj) { return obj.GetHashCode(); }

int32_t OrdinalComparer::Compare(const CString& x, const CString& y) {
  return IgnoreCase_ ? CString::CompareIgnoreCase(x, y) : CString::Compare(x, y);
}

bool OrdinalComparer::Equals(const CString& x, const CString& y) {
  return IgnoreCase_ ? CString::CompareIgnoreCase(x, y) == 0 : CString::Equals(x, y);
}

int32_t OrdinalComparer::GetHashCode(const CObject& obj) {
  // Null and non-string values keep their own hash, so the conversion below meets only strings.
  if (!IgnoreCase_ || obj.IsNull() || obj.GetKind() != System_String) return StringComparer::GetHashCode(obj);
  const CString text = obj.ToCString();
  // The upper-casing overwrites its buffer, so it works on a copy and the key's text stays as it
  // was.
  std::vector<char16_t> folded(text.View().begin(), text.View().end());
  const int32_t length = static_cast<int32_t>(folded.size());
  platform::ToUpperInPlace(folded.data(), length);
  return StringHash(folded.data(), length);
}

}  // namespace zelqo
