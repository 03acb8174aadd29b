/*
 * Gives an entity its identity: comparing, hashing and printing all go through ID_. Since the hash
 * follows the ID, an entity used as a hash key has to be taken out before set_ID and put back
 * afterwards.
 */
#include "projectmodel/TInterfaceWithID.h"

#include "framework/system/CException.h"

namespace zelqo {

TInterfaceWithID::TInterfaceWithID() {
  throw InvalidOperationException(u"Cannot create instances of TInterfaceWithID using the default constructor");
}

void TInterfaceWithID::set_ID(const CObject& value) {
  if (value == ID_) return;
  ID_ = value;
  OnPropertyChanged(u"ID");
}

int32_t TInterfaceWithID::GetHashCode() { return ID_.IsNull() ? 0 : ID_.GetHashCode(); }

bool TInterfaceWithID::Equals(const CObject& other) {
  // A bare ID is turned away here, so an entity never equals its own number.
  if (other.GetKind() != System_Interface) return false;
  Ref<IInterfaceWithID> keep;
  IInterfaceWithID* entity = Borrow<IInterfaceWithID>(other.GetReference().get(), keep);
  if (!entity) return false;
  return ID_ == entity->get_ID();
}

bool TInterfaceWithID::Equals(const Ref<IInterfaceWithID>& other) {
  if (!other) return false;
  return ID_ == other->get_ID();
}

CString TInterfaceWithID::ToString() { return ID_.IsNull() ? CString() : ID_.ToString(); }

}  // namespace zelqo
