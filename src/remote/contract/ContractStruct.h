// ContractStruct: what every struct class of the contract shares. The values of all fields
// sit in one list in declaration order, described by the class's StructClass, so copying,
// reading and writing are written once here; the struct classes add typed accessors and
// derive through ContractStructOf, which puts each struct and its fields in one allocation.
//
//   class Task : public ContractStructOf<Task, UpdateableObject> { ... };
//   Ref<Task> task = MakeRef<Task>();      // every number 0, text empty, no nested member
//   task->get_Duration()->set_Ticks(8 * CTimeSpan::TicksPerHour);  // created on first use
//
// A nested struct or array member is created empty by its getter when absent, so writing
// never meets an absent member; reading replaces a member with what the message holds, null
// included. Thread rules: one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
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
  // Asks the memory for the size bytes from start, a cache line at a time.
  static void PrefetchBytes(const void* start, size_t size) noexcept;

  // The value of a simple field as a CObject (Int64, Int32, Double, Boolean, text or the
  // ordinal as Int32); null for an unknown name and for nested members.
  CObject GetFieldValue(std::string_view fieldName) const;
  // The nested member as stored, without creating it; null when absent.
  Ref<TROComplexType> StoredMember(std::string_view fieldName) const;
  // Sets an Int64 field by name; false, with nothing set, for an unknown name or another type.
  bool SetInt64Field(std::string_view fieldName, int64_t value) noexcept;

 protected:
  // Every number 0, every Boolean false, every text empty (not null), no nested member; the
  // fields live in block, cls.BlockSize() bytes kept for as long as the struct.
  ContractStruct(const StructClass& cls, std::byte* block);
  ~ContractStruct() override;

  // Room for an object of objectSize bytes and, right after it, cls's field block.
  static void* AllocateWithBlock(std::size_t objectSize, const StructClass& cls) {
    return ::operator new(objectSize + cls.BlockSize());
  }

  int64_t GetInt64(int field) const noexcept { return At<int64_t>(Class_.Offset(field)); }
  void SetInt64(int field, int64_t value) noexcept { Number(field) = value; }
  double GetDouble(int field) const noexcept;
  void SetDouble(int field, double value) noexcept;
  const CString& GetText(int field) const noexcept { return At<CString>(Class_.Offset(field)); }
  void SetText(int field, const CString& value) { Text(field) = value; }
  // The member, created empty and stored when absent; the reference lives in this struct.
  const Ref<TROComplexType>& GetMember(int field);
  void SetMember(int field, Ref<TROComplexType> value) { Member(field) = std::move(value); }
  template <class T>
  Ref<T> GetMemberAs(int field) {
    return Ref<T>::Retain(static_cast<T*>(GetMember(field).get()));
  }

 private:
  // The field block follows the struct in the same allocation, so a walk over many structs
  // finds a struct's fields next to it rather than at a second place in memory. It holds the
  // numbers (a Double as its bits), then the texts, then the members, at the offsets the
  // class keeps.
  template <class T>
  T& At(size_t offset) noexcept {
    return *reinterpret_cast<T*>(reinterpret_cast<std::byte*>(this) + BlockOffset_ + offset);
  }
  template <class T>
  const T& At(size_t offset) const noexcept {
    return *reinterpret_cast<const T*>(reinterpret_cast<const std::byte*>(this) + BlockOffset_ + offset);
  }
  int64_t& Number(int field) noexcept { return At<int64_t>(Class_.Offset(field)); }
  CString& Text(int field) noexcept { return At<CString>(Class_.Offset(field)); }
  Ref<TROComplexType>& Member(int field) noexcept { return At<Ref<TROComplexType>>(Class_.Offset(field)); }
  const Ref<TROComplexType>& Member(int field) const noexcept { return At<Ref<TROComplexType>>(Class_.Offset(field)); }

  void WriteField(TROSerializer& serializer, int field);
  void ReadField(TROSerializer& serializer, int field);
  void WriteFields(TROSerializer& serializer, int first, int last);
  void ReadFields(TROSerializer& serializer, int first, int last);
  // Strict order: the parent's levels first, each after ChangeClass.
  void WriteLevel(TROSerializer& serializer, const StructClass& level);
  void ReadLevel(TROSerializer& serializer, const StructClass& level);
  void CopyField(ContractStruct& source, int field);

  // Where the block starts, counted from this struct; it fits in the padding after the
  // reference count, so a struct without fields of its own (a date, a span) stays small.
  uint32_t BlockOffset_;
  const StructClass& Class_;
};

// The base every struct class derives through: Self is the class, Base its parent struct
// class. Making a Self allocates it and its field block at once, the block right after it;
// ContractStruct is the first base of every struct class, so it starts where Self does.
template <class Self, class Base = ContractStruct>
class ContractStructOf : public Base {
 public:
  static void* operator new(std::size_t size) { return ContractStruct::AllocateWithBlock(size, Self::StaticClass()); }
  static void operator delete(void* p) noexcept { ::operator delete(p); }

 protected:
  // A Self is made.
  ContractStructOf() : Base(Self::StaticClass(), reinterpret_cast<std::byte*>(this) + sizeof(Self)) {}
  // A class deriving from Self is made.
  ContractStructOf(const StructClass& cls, std::byte* block) : Base(cls, block) {}
};

}  // namespace zelqo::contract
