// The update-errors window after a batch in which the service refused two tasks.
#include "ScreenCatalog.h"
#include "app/modules/TServerUpdateFailed.h"
#include "app/windows/TfrmUpdateErrors.h"
#include "framework/collections/CArrayList.h"

namespace zelqo::screens {

static void AddUpdateErrorsScreens(std::vector<ScreenEntry>& screens) {
  // The errors are made by hand, so no service has to run or refuse anything.
  screens.push_back({"update-errors", [] {
                       auto window = std::make_unique<TfrmUpdateErrors>();
                       // The returned unique_ptr owns the window; if closing deleted it as well,
                       // it would be freed twice.
                       window->setAttribute(Qt::WA_DeleteOnClose, false);
                       Ref<CArrayList> errors = MakeRef<CArrayList>();
                       // The two task errors differ only in their text, so a loop adds them.
                       for (const char16_t* name : {u"Failed to update task 'Cut steel'",
                                                    u"Failed to update task 'Weld frame'"})
                         errors->Add(CObject(MakeRef<TServerUpdateFailed>(CString(u"Task"), -1, CString(name))));
                       // This one differs in type name, number and text, which gives the list a
                       // second kind of entry.
                       errors->Add(CObject(MakeRef<TServerUpdateFailed>(
                           CString(u"Dependency"), -3,
                           CString(u"Could not update the relation between predecessor 'Cut steel' and successor 'Weld frame'"))));
                       window->SetErrors(errors);
                       return std::unique_ptr<QWidget>(window.release());
                     }});
}

// Constructing this object only stores the adder; the window is built when the entry's Make is
// called.
static const ScreenRegistration kUpdateErrorsScreens(&AddUpdateErrorsScreens);

}  // namespace zelqo::screens
