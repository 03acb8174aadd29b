// Date, number and duration texts and composite formats: the first byte picks the reader,
// the rest is the text (for exact dates and formats: format, a line break, value).
#include "FuzzSupport.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CDouble.h"
#include "framework/system/CInt64.h"
#include "framework/system/CInteger.h"
#include "framework/system/CObject.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/IFormatProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelqo;
  fuzz::Started();
  if (size == 0) return 0;
  const uint8_t kind = data[0];
  const std::u16string all = Utf8ToUtf16(fuzz::Text(data + 1, size - 1));
  const size_t split = all.find(u'\n');
  const CString text(all), head(all.substr(0, split)), tail(split == std::u16string::npos ? u"" : all.substr(split + 1));
  // A fixed instant and number to format: 2026-03-02 08:30:15.250.
  const CDateTime instant = CDateTime::Create(2026, 3, 2, 8, 30, 15, 250);
  fuzz::Refusing([&] {
    switch (kind % 10) {
      case 0: CDateTime::Parse(text); break;
      case 1: CDateTime::ParseExact(tail, head, nullptr); break;
      case 2: CDouble::Parse(text); break;
      case 3: CDouble::Parse(text, u','); break;
      case 4: CTimeSpan::Parse(text); break;
      case 5: CInteger::Parse(text); break;
      case 6: CInt64::Parse(text); break;
      case 7: instant.ToString(text); break;
      case 8: CDouble(-1234.5678).ToString(text, nullptr); break;
      case 9: CString::Format(text, CObject(instant), CObject(42), CObject(CString(u"text"))); break;
    }
  });
  return 0;
}
