// CultureInfo: a culture — read-only locale data (names, calendar, date-time and number
// formats) that formatting asks for through IFormatProvider. The culture classes and the
// operations of this interface come with the globalization layer; threads keep their current
// cultures as this interface.
#pragma once

#include "framework/system/IFormatProvider.h"

namespace zelqo {

class CultureInfo : public virtual IFormatProvider {
 public:
  static constexpr GUID IID = Guid("{EA451234-3229-437E-80D2-111FC0759785}");

 protected:
  ~CultureInfo() = default;
};

}  // namespace zelqo
