// ImportException: a Microsoft Project XML document whose content cannot be read or written
// (a required element missing, a duration or UID in a form we do not read, a file that is not
// well-formed XML). The message is the finished sentence, not a catalogue key.
#pragma once

#include "framework/system/CException.h"

namespace zelqo {

class ImportException : public CException {
 public:
  explicit ImportException(const CString& message);
};

}  // namespace zelqo
