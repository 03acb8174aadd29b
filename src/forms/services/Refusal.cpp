#include "forms/services/Refusal.h"

#include "forms/services/MessageBox.h"
#include "framework/system/CException.h"
#include "framework/system/Exception.h"

namespace zelqo {

void ShowRefusal(const CString& message) { MessageBox::Show(MessageBox::PlainText(message)); }

bool IsRefusal(std::exception_ptr error, CString& message) {
  try {
    std::rethrow_exception(error);
  } catch (const ArgumentException& e) {
    message = e.GetMessage();
  } catch (const ArgumentOutOfRangeException& e) {
    message = e.GetMessage();
  } catch (const FormatException& e) {
    message = e.GetMessage();
  } catch (const OverflowException& e) {
    message = e.GetMessage();
  } catch (const EConvertError& e) {
    message = e.GetMessage();
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace zelqo
