// Days between the program's dates and Qt's date pickers (QDateEdit, QCalendarWidget): the
// time of day is dropped on the way to Qt and midnight taken on the way back.
//
//   picker->setDate(internal::ToQDate(horizon.Start()));
//   CDateTime day = internal::FromQDate(picker->date());
#pragma once

#include <QDate>

#include "framework/system/CDateTime.h"

namespace zelqo::internal {

inline QDate ToQDate(const CDateTime& date) { return QDate(date.Year(), date.Month(), date.Day()); }
inline CDateTime FromQDate(const QDate& date) { return CDateTime::Create(date.year(), date.month(), date.day()); }

}  // namespace zelqo::internal
