#include "framework/globalization/CultureTable.h"

#include "framework/globalization/internal/Shared.h"
#include "framework/system/CException.h"

namespace zelqo {

namespace {
internal::Shared<CultureTable>& SharedDefault() {
  static internal::Shared<CultureTable> shared;
  return shared;
}
}  // namespace

CCultureTable::CCultureTable(const CString& /*fileName*/, bool /*fromAssembly*/) {}

// Culture data comes from the locale database: the table has no data items to find.
int32_t CCultureTable::GetDataItemFromCultureID(int32_t /*cultureID*/, CString& /*actualName*/) { return -1; }

int32_t CCultureTable::GetDataItemFromCultureName(const CString& /*name*/, int32_t& culture, CString& actualName) {
  culture = -1;
  actualName = CString::Empty();
  return -1;
}

Ref<CultureTable> CCultureTable::Default() {
  Ref<CultureTable> table = SharedDefault().Peek();
  if (!table) throw CException(CString(u"Failure has occurred while loading a type."));
  return table;
}

void CCultureTable::StartupDefault() {
  SharedDefault().Get([] { return Ref<CultureTable>(MakeRef<CCultureTable>(CString(u"culture.nlp"), false)); });
}

void CCultureTable::ShutdownDefault() { SharedDefault().Reset(); }

}  // namespace zelqo
