/*
 * Both resource managers are local, so a call builds them again, reads the two texts afresh and
 * keeps nothing here afterwards.
 */
#include "css/ApplicationStyleSheet.h"

#include "framework/resources/ResourceManager.h"

namespace zelqo {

CString ApplicationStyleSheetText() {
  ResourceManager application(CString(u"ApplicationResources"), nullptr);
  ResourceManager custom(CString(u"CustomResources"), nullptr);
  return CString::Concat(application.GetString(CString(u"ApplicationStyle")), CString(u"\r\n"),
                         custom.GetString(CString(u"CustomStyle")));
}

}  // namespace zelqo
