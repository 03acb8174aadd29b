// StructClass: the field list of one struct class of the contract, which drives everything
// a struct does with its fields: declaration order (the parent's fields first), wire order
// (all names, inherited ones included, sorted by character code), Assign, ReadComplex,
// WriteComplex and look-up by name.
//
//   static const StructClass cls("Task", &UpdateableObject::StaticClass(), &Create,
//                                {{"ParentID", FieldType::Int64}, ...});
//
// One static instance per class, built on first use; never changes afterwards.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "remote/contract/remoting/TROClass.h"
#include "remote/contract/remoting/TROEnumType.h"

namespace zelqo::contract {

enum class FieldType : uint8_t { Int64, Integer, Double, Boolean, WideString, Enumeration, Struct, Array };

struct StructField {
  std::string_view Name;
  FieldType Type;
  // The enumeration of an Enumeration field.
  const TROEnumType* Enum = nullptr;
  // The declared class of a Struct or Array field.
  const TROClass* MemberClass = nullptr;
};

class StructClass : public TROClass {
 public:
  StructClass(const char* name, const StructClass* parent, Factory create, std::initializer_list<StructField> ownFields);

  const StructClass* StructParent() const noexcept { return static_cast<const StructClass*>(Parent()); }
  // Every field, the parent's first, in declaration order.
  std::span<const StructField> Fields() const noexcept { return Fields_; }
  // Index of the first field this class declares itself.
  int FirstOwnField() const noexcept { return FirstOwn_; }
  // Field indexes in wire order.
  std::span<const int> WireOrder() const noexcept { return WireOrder_; }
  // The field's index in declaration order, -1 for none.
  int IndexOf(std::string_view fieldName) const noexcept;

  // A struct keeps numbers (Int64, Integer, Double, Boolean, ordinals), texts and nested
  // members in one block, three compact lists in that order; a field's offset is the byte
  // where its value lies in the block.
  size_t Offset(int field) const noexcept { return Offsets_[static_cast<size_t>(field)]; }
  int NumberCount() const noexcept { return NumberCount_; }
  int TextCount() const noexcept { return TextCount_; }
  int MemberCount() const noexcept { return MemberCount_; }
  size_t TextsOffset() const noexcept { return TextsOffset_; }
  size_t MembersOffset() const noexcept { return MembersOffset_; }
  // The bytes of a struct's field block: the numbers, then the texts, then the members.
  size_t BlockSize() const noexcept { return BlockSize_; }
  static bool IsText(FieldType type) noexcept { return type == FieldType::WideString; }
  static bool IsMember(FieldType type) noexcept { return type == FieldType::Struct || type == FieldType::Array; }

 private:
  std::vector<StructField> Fields_;
  int FirstOwn_;
  std::vector<int> WireOrder_;
  std::vector<size_t> Offsets_;
  int NumberCount_ = 0;
  int TextCount_ = 0;
  int MemberCount_ = 0;
  size_t TextsOffset_ = 0;
  size_t MembersOffset_ = 0;
  size_t BlockSize_ = 0;
};

}  // namespace zelqo::contract
