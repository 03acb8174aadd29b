/*
 * Passes the class name and the finished message to CException.
 */
#include "projectmodel/mspdi/ImportException.h"

namespace zelqo {

ImportException::ImportException(const CString& message) : CException(ClassNameOf{u"ImportException"}, message) {}

}  // namespace zelqo
