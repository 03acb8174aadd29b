// The date-time selector that the main window's date fields and the load window's go-to-date
// use: one modal dialog made at start-up and kept for the program's life, reached through one
// process-wide reference (tests point it at a fake). EditDateField offers a dataset field's
// date in it and writes the confirmed value back.
//
//   SetDateTimeSelector(selector);          // the start-up, once
//   EditDateField(*dataset->FieldByName(u"Start"));
//
// The reference is not counted: the start-up owns the selector. GUI thread only.
#pragma once

#include "framework/system/CDateTime.h"

namespace zelqo {

class TField;

class IDateTimeSelector {
 public:
  virtual ~IDateTimeSelector() = default;
  // Offers date (MinValue: today at 0:00); true, with date changed, when the user confirms.
  virtual bool Editdate(CDateTime& date) = 0;
};

IDateTimeSelector* DateTimeSelector();
void SetDateTimeSelector(IDateTimeSelector* selector);

// Only for an open dataset: the field's value (a null field as the empty date), with what was
// typed into the field's control written first, is offered; a confirmed value is written, with
// a browsing dataset put into edit first and posted after. A value the field refuses raises
// its refusal, with a browsing dataset back to browsing.
void EditDateField(TField& field);

}  // namespace zelqo
