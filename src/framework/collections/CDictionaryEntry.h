// CDictionaryEntry: one key/value pair, as dictionary enumerators hand them out (each call
// makes a new entry holding copies of the two values).
#pragma once

#include "framework/collections/IDictionary.h"
#include "framework/system/CObject.h"

namespace zelqo {

class CDictionaryEntry final : public Implements<TBaseInterfacedObject, DictionaryEntry> {
 public:
  CDictionaryEntry(const CObject& key, const CObject& value) : Key_(key), Value_(value) {}

  CObject Key() override { return Key_; }
  void SetKey(const CObject& key) override { Key_ = key; }
  CObject Value() override { return Value_; }
  void SetValue(const CObject& value) override { Value_ = value; }

 private:
  CObject Key_;
  CObject Value_;
};

}  // namespace zelqo
