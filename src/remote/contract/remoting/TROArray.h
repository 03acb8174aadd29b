// TROArray: the base of the contract's array classes: a count, a growable storage whose
// length (the capacity) grows by Grow's steps, bounds checks with the remoting layer's
// messages, and element access by index. Struct arrays own their elements.
//
// Thread rules: an array is used by one thread at a time.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/system/CObject.h"
#include "remote/contract/remoting/TROComplexType.h"

namespace zelqo {

// What kind of value an array holds: a struct of Class, or a plain Int64.
enum class TROValueKind : uint8_t { Int64, Struct };

struct TROItemType {
  TROValueKind Kind;
  const TROClass* Class;  // the element class of a struct array, else null
};

class TROArray : public TROComplexType {
 public:
  virtual int32_t get_Count() const = 0;
  virtual TROItemType GetItemType() const = 0;
  // The element class; none for arrays of plain values.
  virtual const TROClass* GetItemClass() const { return nullptr; }
  // Bytes per stored element.
  virtual int32_t GetItemSize() const = 0;
  // The place of the element at index: the stored struct, or the stored value.
  virtual const void* GetItemRef(int32_t index) = 0;
  // For struct arrays the same as writing the element; plain-value arrays ignore it.
  virtual void SetItemRef(int32_t index, const Ref<TROComplexType>& item) {
    (void)index;
    (void)item;
  }
  virtual void Resize(int32_t count) = 0;
  // Sizes the array for a reader that fills every slot next. The default is Resize; struct
  // arrays leave the slots empty instead of creating elements the reader would replace, so a
  // message of null elements cannot make the reader build one struct per two bytes.
  virtual void ResizeForRead(int32_t count) { Resize(count); }
  virtual void Delete(int32_t index) = 0;
  virtual void Clear() = 0;
  // The first index from startIndex whose element's named field equals value; -1 for none.
  virtual int32_t GetIndex(std::string_view propertyName, const CObject& value, int32_t startIndex = 0) = 0;
  // The storage length.
  virtual int32_t get_Capacity() const = 0;

  // The capacity after one growth step from capacity: +4 up to 8, +16 up to 64, else +25 %.
  static int32_t GrownCapacity(int32_t capacity) noexcept;

 protected:
  // EROException "Array index out of bounds (<index>)." outside 0 … count - 1.
  static void CheckIndex(int32_t index, int32_t count);
  // EROException "Invalid index <index>" outside 0 … count - 1.
  static void CheckDeleteIndex(int32_t index, int32_t count);
  // EROException "Invalid array size <count>" for a negative count.
  static void CheckSize(int32_t count);
};

}  // namespace zelqo
