// A planner's value refused: the one plain message box that names the value and what is
// expected, and the run of a write that turns the model's refusal of a planner's value into
// that box instead of the crash report. The old value stays: the caller shows the value it
// still holds.
//
//   if (!RunRefusable([&] { data->set_Data(value); })) ShowStoredValue();
//
// A refusal is an exception the model raises for a value it is given: ArgumentException
// (with ArgumentNullException), ArgumentOutOfRangeException, FormatException,
// OverflowException and the framework's EConvertError. Any other exception is a fault of the
// program and passes on to the crash report.
//
// Thread rules: GUI thread only.
#pragma once

#include <exception>

#include "framework/system/CString.h"

namespace zelqo {

// Shows message in a plain box (markup in a planner's text shows as it was typed).
void ShowRefusal(const CString& message);

// The refusal's message when error is a refusal of a value; false (message untouched)
// otherwise.
bool IsRefusal(std::exception_ptr error, CString& message);

// Runs write; a refusal is shown and answers false, anything else passes on.
template <class F>
bool RunRefusable(F&& write) {
  try {
    write();
    return true;
  } catch (...) {
    CString message;
    if (!IsRefusal(std::current_exception(), message)) throw;
    ShowRefusal(message);
    return false;
  }
}

}  // namespace zelqo
