// The message boxes of the application.
#include "ScreenCatalog.h"
#include "forms/services/MessageBox.h"

namespace zelqo::screens {

// Each entry fills a request of its own and returns the box without running it, so no answer is
// awaited here.
static void AddMessageBoxScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"messagebox-data-changed", [] {
                       MessageBoxRequest request;
                       request.Title = CString(u"Zelqo");
                       request.Caption = CString(u"Data has changed");
                       request.Text = CString(u"Data has changed, save changes?");
                       request.Buttons = MessageBox::ButtonsOf(MessageBoxButtons::YesNoCancel);
                       // The request ends with this function, while release hands the box over to
                       // the caller as a plain QWidget.
                       return std::unique_ptr<QWidget>(MessageBox::CreateBox(request).release());
                     }});
  screens.push_back({"messagebox-information", [] {
                       MessageBoxRequest request;
                       request.Title = CString(u"Zelqo");
                       // Text stays unset: the caption alone carries the message.
                       request.Caption = CString(u"The schedule has been saved.");
                       request.Buttons = MessageBox::ButtonsOf(MessageBoxButtons::OK);
                       return std::unique_ptr<QWidget>(MessageBox::CreateBox(request).release());
                     }});
}

// Hands the function over during static initialization; nothing else here refers to it.
static const ScreenRegistration kMessageBoxScreens(&AddMessageBoxScreens);

}  // namespace zelqo::screens
