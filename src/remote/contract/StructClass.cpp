/*
 * Builds the field table of a struct class once, in its constructor: inherited and own fields in
 * declaration order, a sorted index list for the wire, and the byte offset of each value in the
 * struct's block. Field indexes tie these lists together, and the later steps depend on the
 * earlier ones.
 */
#include "remote/contract/StructClass.h"

#include <algorithm>
#include <cstdint>

#include "framework/system/CString.h"
#include "remote/contract/remoting/TROComplexType.h"

namespace zelqo::contract {

StructClass::StructClass(const char* name, const StructClass* parent, Factory create,
                         std::initializer_list<StructField> ownFields)
    : TROClass(TROClassKind::Struct, name, parent, create) {
  // Inherited fields come first so that they keep their indexes in derived classes; accessors of
  // the base, which use fixed indexes, therefore work on derived structs too.
  if (parent) Fields_.assign(parent->Fields_.begin(), parent->Fields_.end());
  FirstOwn_ = static_cast<int>(Fields_.size());
  Fields_.insert(Fields_.end(), ownFields.begin(), ownFields.end());
  WireOrder_.resize(Fields_.size());
  // The list starts as 0, 1, 2 and so on, and only these indexes are sorted; Fields_ itself must
  // stay in declaration order.
  for (size_t i = 0; i < Fields_.size(); ++i) WireOrder_[i] = static_cast<int>(i);
  // Ordinal order: the names are ASCII, so comparing bytes compares character codes.
  std::sort(WireOrder_.begin(), WireOrder_.end(),
            [this](int a, int b) { return Fields_[a].Name < Fields_[b].Name; });
  // Counting comes before placing, because the texts start where the numbers end and the members
  // where the texts end.
  for (const StructField& f : Fields_) {
    if (IsText(f.Type))
      ++TextCount_;
    else if (IsMember(f.Type))
      ++MemberCount_;
    else
      ++NumberCount_;
  }
  // Every part is 8-aligned: int64_t, CString (two pointers) and Ref (one pointer).
  TextsOffset_ = static_cast<size_t>(NumberCount_) * sizeof(int64_t);
  MembersOffset_ = TextsOffset_ + static_cast<size_t>(TextCount_) * sizeof(CString);
  BlockSize_ = MembersOffset_ + static_cast<size_t>(MemberCount_) * sizeof(Ref<TROComplexType>);
  size_t numbers = 0, texts = 0, members = 0;
  // For Int64, WideString, Int64, Array with 8-byte pointers, the texts start at 16, the members
  // at 32 and the block has 40 bytes; the offsets are 0, 16, 8 and 32. An inherited text can lie
  // elsewhere in a derived class that adds numbers, so offsets are not taken over from the parent.
  for (const StructField& f : Fields_)
    Offsets_.push_back(IsText(f.Type)     ? TextsOffset_ + texts++ * sizeof(CString)
                       : IsMember(f.Type) ? MembersOffset_ + members++ * sizeof(Ref<TROComplexType>)
                                          : numbers++ * sizeof(int64_t));
}

// Compares names exactly, case included, and returns the first match. Callers must test for -1
// before passing the result to Offset, which does no range check.
int StructClass::IndexOf(std::string_view fieldName) const noexcept {
  for (size_t i = 0; i < Fields_.size(); ++i)
    if (fieldName == Fields_[i].Name) return static_cast<int>(i);
  return -1;
}

}  // namespace zelqo::contract
