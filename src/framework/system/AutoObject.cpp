/*
 * Deletes the guarded object with its guard; null is allowed.
 */
#include "framework/system/AutoObject.h"

namespace zelqo {

AutoObject::~AutoObject() { delete fobject_; }

}  // namespace zelqo
