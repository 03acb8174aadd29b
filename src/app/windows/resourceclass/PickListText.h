// The pick lists of units of measure and property classes are texts of lines, each line
// ended by carriage return and line feed ("a\r\nb\r\n"; empty for no list). The editors
// show them in plain-text memos, one value per line.
//
//   memo->setPlainText(PickListToMemo(unit->get_PickList()));
//   unit->set_PickList(MemoToPickList(memo->toPlainText()));
#pragma once

#include <QString>

#include "framework/system/CString.h"

namespace zelqo {

// The lines of a pick list joined by "\n"; a lone "\n" also ends a line.
QString PickListToMemo(const CString& pickList);
// Every line of the memo ended by "\r\n"; the empty string for an empty memo.
CString MemoToPickList(const QString& memo);

}  // namespace zelqo
