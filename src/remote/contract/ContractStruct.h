// ContractStruct: what every struct class of the contract shares. The values of all fields
// sit in one list in declaration order, described by the class's StructClass, so copying,
// reading and writing are written once here; the struct classes add typed accessors.
//
//   Ref<Task> task = MakeRef<Task>();      // every number 0, text empty, no nested member
//   task->get_Duration()->set_Ticks(8 * CTimeSpan::TicksPerHour);  // created on first use
//
// A nested struct or array member is created empty by its getter when absent, so writing
// never meets an absent member; reading replaces a member with what the message holds, null
// included. Thread rules: one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "remote/contract/StructClass.h"
#include "remote/contract/remoting/TROComplexType.h"

namespace zelqo::contract {

class ContractStruct : public TROComplexType {
 public:
  const TROClass& GetClass() const override { return Class_; }
  const StructClass& GetStructClass() const noexcept { return Class_; }

  // Copies, level by level from the root, the fields of each class the source is an instance
  // of; nested members are copied deeply through their getters on both sides.
  void Assign(TObject* source) override;
  void ReadComplex(TROSerializer& serializer) override;
  void WriteComplex(TROSerializer& serializer) override;
  // Stage 0: the fields; stage 1: the nested members and the texts; then within the members.
  void Prefetch(int stage) const noexcept override;

  // The value of a simple field as a CObject (Int64, Int32, Double, Boolean, text or the
  // ordinal as Int32); null for an unknown name and for nested members.
  CObject GetFieldValue(std::string_view fieldName) const;
  // The nested member as stored, without creating it; null when absent.
  Ref<TROComplexType> StoredMember(std::string_view fieldName) const;
  // Sets an Int64 field by name; false, with nothing set, for an unknown name or another type.
  bool SetInt64Field(std::string_view fieldName, int64_t value) noexcept;

 protected:
  // Every number 0, every Boolean false, every text empty (not null), no nested member.
  explicit ContractStruct(const StructClass& cls);
  ~ContractStruct() override;

  int64_t GetInt64(int field) const noexcept { return Numbers_[Slot(field)]; }
  void SetInt64(int field, int64_t value) noexcept { Numbers_[Slot(field)] = value; }
  double GetDouble(int field) const noexcept;
  void SetDouble(int field, double value) noexcept;
  const CString& GetText(int field) const noexcept { return Texts_[Slot(field)]; }
  void SetText(int field, const CString& value) { Texts_[Slot(field)] = value; }
  // The member, created empty and stored when absent; the reference lives in this struct.
  const Ref<TROComplexType>& GetMember(int field);
  void SetMember(int field, Ref<TROComplexType> value) { Members_[Slot(field)] = std::move(value); }
  template <class T>
  Ref<T> GetMemberAs(int field) {
    return Ref<T>::Retain(static_cast<T*>(GetMember(field).get()));
  }

 private:
  size_t Slot(int field) const noexcept { return static_cast<size_t>(Class_.Slot(field)); }

  void WriteField(TROSerializer& serializer, int field);
  void ReadField(TROSerializer& serializer, int field);
  void WriteFields(TROSerializer& serializer, int first, int last);
  void ReadFields(TROSerializer& serializer, int first, int last);
  // Strict order: the parent's levels first, each after ChangeClass.
  void WriteLevel(TROSerializer& serializer, const StructClass& level);
  void ReadLevel(TROSerializer& serializer, const StructClass& level);
  void CopyField(ContractStruct& source, int field);

  size_t BlockSize() const noexcept;

  const StructClass& Class_;
  // One block holds the numbers (a Double as its bits), then the texts, then the members, so
  // a struct costs at most two allocations and a walk over many structs touches little
  // memory. A block as small as a date's or a span's sits inside the struct itself.
  static constexpr size_t InlineBlockSize = 16;
  std::byte* Block_;
  alignas(8) std::byte InlineBlock_[InlineBlockSize];
  int64_t* Numbers_;
  CString* Texts_;
  Ref<TROComplexType>* Members_;
};

}  // namespace zelqo::contract
