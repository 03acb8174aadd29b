/*
 * Resolves a format provider to a number format and falls back to one shared instance. GetInstance
 * asks the provider itself, then its GetFormat, and otherwise takes DefaultInfo, which lives in a
 * lazily filled holder until the unit's shutdown empties it.
 */
#include "framework/globalization/NumberFormatInfo.h"

#include "framework/globalization/internal/Shared.h"
#include "framework/system/Type.h"
#include "framework/system/internal/NumberText.h"

namespace zelqo {

namespace {
internal::Shared<NumberFormatInfo>& SharedDefault() {
  static internal::Shared<NumberFormatInfo> shared;
  return shared;
}
}  // namespace

CNumberFormatInfo::CNumberFormatInfo()
    : NumberDecimalSeparator_(CString::Create(internal::UserNumberSeparators().Decimal, 1)) {}

Ref<IInterface> CNumberFormatInfo::GetFormat(const GUID& formatType) {
  // The cast names which of the two implemented interfaces is handed out as IInterface.
  return formatType == NumberFormatInfo::IID ? Ref<IInterface>::Retain(static_cast<NumberFormatInfo*>(this)) : nullptr;
}

Ref<IInterface> CNumberFormatInfo::GetFormat(const Type& formatType) {
  return formatType == Type(NumberFormatInfo::IID) ? GetFormat(NumberFormatInfo::IID) : nullptr;
}

Ref<NumberFormatInfo> CNumberFormatInfo::GetInstance(const Ref<IFormatProvider>& formatProvider) {
  // A culture is never asked for its own field first: every culture counts as inherited,
  // so it answers through GetFormat below.
  if (Ref<NumberFormatInfo> self = Query<NumberFormatInfo>(formatProvider)) return self;
  if (formatProvider) {
    // GetFormat may answer null or another interface, so its answer is queried before it counts.
    if (Ref<NumberFormatInfo> answer = Query<NumberFormatInfo>(formatProvider->GetFormat(Type(NumberFormatInfo::IID))))
      return answer;
  }
  return DefaultInfo();
}

Ref<NumberFormatInfo> CNumberFormatInfo::DefaultInfo() {
  // The lambda runs when the holder is empty, so a first call after shutdown would make a new
  // instance and read the user's separator again.
  return SharedDefault().Get([] { return Ref<NumberFormatInfo>(MakeRef<CNumberFormatInfo>()); });
}

namespace internal {
void NumberFormatInfoShutdown() { SharedDefault().Reset(); }
}  // namespace internal

}  // namespace zelqo
