/*
 * Stores, copies, reads and writes the fields of a contract struct by following its class
 * description, so the structs need no such code of their own. The values lie in one block: numbers
 * at its start, texts and member references at offsets the class gives. Typed accessors and the
 * generic routines use the same slots, chosen by field index. Members are created when first asked
 * for through GetMember, so writing a struct or copying from it can fill its empty slots.
 */
#include "remote/contract/ContractStruct.h"

#include <bit>

#include "remote/contract/remoting/TROArray.h"
#include "remote/contract/remoting/TROSerializer.h"

namespace zelqo::contract {

// The distance to the block sits where the reference count leaves padding.
static_assert(sizeof(ContractStruct) <= 4 * sizeof(void*), "a date or a span is a small object");

namespace {

// The one storage every new struct's texts share until they are set: a text is immutable, so
// sharing it is safe, and a struct costs no storage (two allocations) per text it leaves empty.
const CString& EmptyText() {
  static const CString empty = CString::Empty();
  return empty;
}

}  // namespace

// Only the distance to the block is kept, in 32 bits, so the block must not lie before the object
// and the two cannot be moved apart. The block arrives as raw memory: each slot is constructed in
// place, since assigning to one would treat stray bytes as an old value to release.
ContractStruct::ContractStruct(const StructClass& cls, std::byte* block)
    : BlockOffset_(static_cast<uint32_t>(block - reinterpret_cast<std::byte*>(this))), Class_(cls) {
  int64_t* numbers = &At<int64_t>(0);
  for (int i = 0; i < cls.NumberCount(); ++i) new (numbers + i) int64_t(0);
  CString* texts = &At<CString>(cls.TextsOffset());
  for (int i = 0; i < cls.TextCount(); ++i) new (texts + i) CString(EmptyText());
  auto* members = &At<Ref<TROComplexType>>(cls.MembersOffset());
  for (int i = 0; i < cls.MemberCount(); ++i) new (members + i) Ref<TROComplexType>();
}

// Slots made by placement new must be ended by hand; the numbers need no destructor. Counts and
// offsets come from the class description, which must therefore outlive the struct.
ContractStruct::~ContractStruct() {
  auto* members = &At<Ref<TROComplexType>>(Class_.MembersOffset());
  for (int i = Class_.MemberCount() - 1; i >= 0; --i) members[i].~Ref();
  CString* texts = &At<CString>(Class_.TextsOffset());
  for (int i = Class_.TextCount() - 1; i >= 0; --i) texts[i].~CString();
}

// A double shares the 64-bit number slots as its bit pattern, without conversion: 1.0 is held as
// 0x3FF0000000000000. Reading such a field with GetInt64 gives those bits, not a rounded value.
double ContractStruct::GetDouble(int field) const noexcept { return std::bit_cast<double>(GetInt64(field)); }

void ContractStruct::SetDouble(int field, double value) noexcept { SetInt64(field, std::bit_cast<int64_t>(value)); }

// Fills an empty slot on first use, so the field must be a struct or an array, whose entry names a
// class to create. The result refers to the slot itself and shows any later replacement.
// StoredMember looks without creating.
const Ref<TROComplexType>& ContractStruct::GetMember(int field) {
  Ref<TROComplexType>& member = Member(field);
  if (!member) member = Class_.Fields()[field].MemberClass->CreateInstance();
  return member;
}

void ContractStruct::Assign(TObject* source) {
  TROComplexType::Assign(source);
  // A source that is no contract struct, or is this struct itself, leaves the fields unchanged.
  auto* other = dynamic_cast<ContractStruct*>(source);
  if (!other || other == this) return;
  std::vector<const StructClass*> levels;
  // Inserting at the front puts the root class first. For C derived from B derived from A the
  // levels are A, B, C; a source of class B then supplies the fields of A and B, and those of C
  // keep their values.
  for (const StructClass* c = &Class_; c; c = c->StructParent()) levels.insert(levels.begin(), c);
  for (const StructClass* level : levels) {
    // Only the part the two classes share is copied.
    if (!other->Class_.InheritsFrom(*level)) return;
    // Inherited fields come first in the table, so an index means the same field in both structs.
    // With three inherited and two own fields this runs over 3 and 4.
    for (int i = level->FirstOwnField(); i < static_cast<int>(level->Fields().size()); ++i) CopyField(*other, i);
  }
}

void ContractStruct::CopyField(ContractStruct& source, int field) {
  switch (Class_.Fields()[field].Type) {
    case FieldType::Struct:
    case FieldType::Array: {
      // The content is copied into this struct's own member instead of sharing the reference. An
      // unset member is created on either side, which is why the source is not const.
      Ref<TROComplexType> from = source.GetMember(field);
      GetMember(field)->Assign(from.get());
      break;
    }
    case FieldType::WideString:
      SetText(field, source.GetText(field));
      break;
    default:
      // Integers, booleans, enumerations and doubles all occupy a number slot, so copying the raw
      // 64 bits is exact for each of them.
      SetInt64(field, source.GetInt64(field));
  }
}

// In strict order the fields go out class by class from the root; otherwise the class's wire order
// is used as one flat sequence. ReadComplex makes the same choice, so the serializer's setting has
// to agree on both sides.
void ContractStruct::WriteComplex(TROSerializer& serializer) {
  if (serializer.RecordStrictOrder()) {
    WriteLevel(serializer, Class_);
    return;
  }
  for (int field : Class_.WireOrder()) WriteField(serializer, field);
}

void ContractStruct::ReadComplex(TROSerializer& serializer) {
  if (serializer.RecordStrictOrder()) {
    ReadLevel(serializer, Class_);
    return;
  }
  for (int field : Class_.WireOrder()) ReadField(serializer, field);
}

// Stages should be called in rising order, as each reads what the one before requested. Stage 0
// requests this block, stage 1 the member objects and text storage it points to, and higher stages
// pass to the members less 2: stage 3 is stage 1 of each member. Unset members are skipped, not
// created.
void ContractStruct::Prefetch(int stage) const noexcept {
  if (stage == 0) {
    PrefetchBytes(&At<std::byte>(0), Class_.BlockSize());
    return;
  }
  const auto* members = &At<Ref<TROComplexType>>(Class_.MembersOffset());
  for (int i = 0; i < Class_.MemberCount(); ++i) {
    const TROComplexType* member = members[i].get();
    if (!member) continue;
    if (stage == 1)
      __builtin_prefetch(member);
    else
      member->Prefetch(stage - 2);
  }
  if (stage == 1) {
    const CString* texts = &At<CString>(Class_.TextsOffset());
    for (int i = 0; i < Class_.TextCount(); ++i) {
      __builtin_prefetch(texts[i].Manager().get());
      __builtin_prefetch(texts[i].Data());
    }
  }
}

void ContractStruct::PrefetchBytes(const void* start, size_t size) noexcept {
  constexpr size_t CacheLine = 64;
  const auto* bytes = static_cast<const std::byte*>(start);
  // One request per 64 bytes: a size of 130 gives offsets 0, 64 and 128, a size of 0 none.
  for (size_t at = 0; at < size; at += CacheLine) __builtin_prefetch(bytes + at);
}

void ContractStruct::WriteLevel(TROSerializer& serializer, const StructClass& level) {
  // The parent's fields must be out before the class changes to this level, so the recursion comes
  // first.
  if (const StructClass* parent = level.StructParent()) WriteLevel(serializer, *parent);
  serializer.ChangeClass(level);
  WriteFields(serializer, level.FirstOwnField(), static_cast<int>(level.Fields().size()));
}

void ContractStruct::ReadLevel(TROSerializer& serializer, const StructClass& level) {
  if (const StructClass* parent = level.StructParent()) ReadLevel(serializer, *parent);
  ReadFields(serializer, level.FirstOwnField(), static_cast<int>(level.Fields().size()));
}

void ContractStruct::WriteFields(TROSerializer& serializer, int first, int last) {
  for (int i = first; i < last; ++i) WriteField(serializer, i);
}

void ContractStruct::ReadFields(TROSerializer& serializer, int first, int last) {
  for (int i = first; i < last; ++i) ReadField(serializer, i);
}

void ContractStruct::WriteField(TROSerializer& serializer, int field) {
  const StructField& f = Class_.Fields()[field];
  switch (f.Type) {
    case FieldType::Int64: serializer.WriteInt64(f.Name, GetInt64(field)); break;
    case FieldType::Integer: serializer.WriteInteger(f.Name, static_cast<int32_t>(GetInt64(field))); break;
    case FieldType::Double: serializer.WriteDouble(f.Name, GetDouble(field)); break;
    case FieldType::Boolean:
      serializer.WriteEnumerated(f.Name, BooleanType, static_cast<int32_t>(GetInt64(field)));
      break;
    case FieldType::Enumeration:
      serializer.WriteEnumerated(f.Name, *f.Enum, static_cast<int32_t>(GetInt64(field)));
      break;
    case FieldType::WideString: serializer.WriteWideString(f.Name, GetText(field)); break;
    // GetMember creates an unset member, so the serializer is handed an instance with default
    // values instead of null.
    case FieldType::Struct: serializer.WriteStruct(f.Name, GetMember(field), *f.MemberClass); break;
    case FieldType::Array: {
      TROComplexType* member = GetMember(field).get();
      // The cast is unchecked and relies on an array field's slot holding nothing but arrays.
      serializer.WriteArray(f.Name, Ref<TROArray>::Retain(static_cast<TROArray*>(member)), *f.MemberClass);
      break;
    }
  }
}

// Apart from Int64, which is read straight into its slot, each case reads into a local that starts
// with the current value. A read that leaves the local alone keeps the field, and one that throws
// leaves the slot as it was.
void ContractStruct::ReadField(TROSerializer& serializer, int field) {
  const StructField& f = Class_.Fields()[field];
  switch (f.Type) {
    case FieldType::Int64: serializer.ReadInt64(f.Name, Number(field)); break;
    case FieldType::Integer: {
      auto value = static_cast<int32_t>(GetInt64(field));
      serializer.ReadInteger(f.Name, value);
      // Widening keeps the sign, so -1 read as 32 bits is still -1 in the 64-bit slot.
      SetInt64(field, value);
      break;
    }
    case FieldType::Double: {
      double value = GetDouble(field);
      serializer.ReadDouble(f.Name, value);
      SetDouble(field, value);
      break;
    }
    case FieldType::Boolean:
    case FieldType::Enumeration: {
      auto value = static_cast<int32_t>(GetInt64(field));
      serializer.ReadEnumerated(f.Name, f.Type == FieldType::Boolean ? BooleanType : *f.Enum, value);
      SetInt64(field, value);
      break;
    }
    case FieldType::WideString: {
      CString value = GetText(field);
      serializer.ReadWideString(f.Name, value);
      Text(field) = std::move(value);
      break;
    }
    case FieldType::Struct: {
      Ref<TROComplexType> member = GetMember(field);
      serializer.ReadStruct(f.Name, *f.MemberClass, member);
      // Stored back because the serializer may have put another object in the local reference.
      Member(field) = std::move(member);
      break;
    }
    case FieldType::Array: {
      Ref<TROComplexType> current = GetMember(field);
      Ref<TROArray> member = Ref<TROArray>::Retain(static_cast<TROArray*>(current.get()));
      serializer.ReadArray(f.Name, *f.MemberClass, member);
      Member(field) = std::move(member);
      break;
    }
  }
}

// Null stands both for an unknown name and for a struct or array field, whose object StoredMember
// gives. An enumeration comes back as its number.
CObject ContractStruct::GetFieldValue(std::string_view fieldName) const {
  int field = Class_.IndexOf(fieldName);
  if (field < 0) return nullptr;
  switch (Class_.Fields()[field].Type) {
    case FieldType::Int64: return CObject(GetInt64(field));
    case FieldType::Integer:
    case FieldType::Enumeration: return CObject(static_cast<int32_t>(GetInt64(field)));
    case FieldType::Double: return CObject(GetDouble(field));
    case FieldType::Boolean: return CObject(GetInt64(field) != 0);
    case FieldType::WideString: return CObject(GetText(field));
    case FieldType::Struct:
    case FieldType::Array: return nullptr;
  }
  return nullptr;
}

// Null means an unknown name, a field that is no member, or a member not yet created.
Ref<TROComplexType> ContractStruct::StoredMember(std::string_view fieldName) const {
  int field = Class_.IndexOf(fieldName);
  if (field < 0 || !StructClass::IsMember(Class_.Fields()[field].Type)) return nullptr;
  return Member(field);
}

bool ContractStruct::SetInt64Field(std::string_view fieldName, int64_t value) noexcept {
  int field = Class_.IndexOf(fieldName);
  // Integer fields are refused although their slots are as wide: they are read back as 32 bits, so
  // 4294967296 would turn into 0.
  if (field < 0 || Class_.Fields()[field].Type != FieldType::Int64) return false;
  SetInt64(field, value);
  return true;
}

}  // namespace zelqo::contract
