#include "remote/contract/ContractStruct.h"

#include <bit>

#include "remote/contract/remoting/TROArray.h"
#include "remote/contract/remoting/TROSerializer.h"

namespace zelqo::contract {

ContractStruct::ContractStruct(const StructClass& cls) : Class_(cls), Values_(cls.Fields().size()) {
  for (size_t i = 0; i < Values_.size(); ++i)
    if (cls.Fields()[i].Type == FieldType::WideString) Values_[i].Text = CString::Empty();
}

double ContractStruct::GetDouble(int field) const noexcept { return std::bit_cast<double>(Values_[field].Number); }

void ContractStruct::SetDouble(int field, double value) noexcept {
  Values_[field].Number = std::bit_cast<int64_t>(value);
}

Ref<TROComplexType> ContractStruct::GetMember(int field) {
  Value& v = Values_[field];
  if (!v.Member) v.Member = Class_.Fields()[field].MemberClass->CreateInstance();
  return v.Member;
}

void ContractStruct::Assign(TObject* source) {
  TROComplexType::Assign(source);
  auto* other = dynamic_cast<ContractStruct*>(source);
  if (!other || other == this) return;
  std::vector<const StructClass*> levels;
  for (const StructClass* c = &Class_; c; c = c->StructParent()) levels.insert(levels.begin(), c);
  for (const StructClass* level : levels) {
    // Only the part the two classes share is copied.
    if (!other->Class_.InheritsFrom(*level)) return;
    for (int i = level->FirstOwnField(); i < static_cast<int>(level->Fields().size()); ++i) CopyField(*other, i);
  }
}

void ContractStruct::CopyField(ContractStruct& source, int field) {
  switch (Class_.Fields()[field].Type) {
    case FieldType::Struct:
    case FieldType::Array: {
      Ref<TROComplexType> from = source.GetMember(field);
      GetMember(field)->Assign(from.get());
      break;
    }
    default:
      Values_[field].Number = source.Values_[field].Number;
      Values_[field].Text = source.Values_[field].Text;
  }
}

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

void ContractStruct::WriteLevel(TROSerializer& serializer, const StructClass& level) {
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
  Value& v = Values_[field];
  switch (f.Type) {
    case FieldType::Int64: serializer.WriteInt64(f.Name, v.Number); break;
    case FieldType::Integer: serializer.WriteInteger(f.Name, static_cast<int32_t>(v.Number)); break;
    case FieldType::Double: serializer.WriteDouble(f.Name, GetDouble(field)); break;
    case FieldType::Boolean: serializer.WriteEnumerated(f.Name, BooleanType, static_cast<int32_t>(v.Number)); break;
    case FieldType::Enumeration: serializer.WriteEnumerated(f.Name, *f.Enum, static_cast<int32_t>(v.Number)); break;
    case FieldType::WideString: serializer.WriteWideString(f.Name, v.Text); break;
    case FieldType::Struct: serializer.WriteStruct(f.Name, GetMember(field), *f.MemberClass); break;
    case FieldType::Array: {
      Ref<TROComplexType> member = GetMember(field);
      serializer.WriteArray(f.Name, Ref<TROArray>::Retain(static_cast<TROArray*>(member.get())), *f.MemberClass);
      break;
    }
  }
}

void ContractStruct::ReadField(TROSerializer& serializer, int field) {
  const StructField& f = Class_.Fields()[field];
  Value& v = Values_[field];
  switch (f.Type) {
    case FieldType::Int64: serializer.ReadInt64(f.Name, v.Number); break;
    case FieldType::Integer: {
      auto value = static_cast<int32_t>(v.Number);
      serializer.ReadInteger(f.Name, value);
      v.Number = value;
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
      auto value = static_cast<int32_t>(v.Number);
      serializer.ReadEnumerated(f.Name, f.Type == FieldType::Boolean ? BooleanType : *f.Enum, value);
      v.Number = value;
      break;
    }
    case FieldType::WideString: {
      CString value = v.Text;
      serializer.ReadWideString(f.Name, value);
      v.Text = std::move(value);
      break;
    }
    case FieldType::Struct: {
      Ref<TROComplexType> member = GetMember(field);
      serializer.ReadStruct(f.Name, *f.MemberClass, member);
      v.Member = std::move(member);
      break;
    }
    case FieldType::Array: {
      Ref<TROComplexType> current = GetMember(field);
      Ref<TROArray> member = Ref<TROArray>::Retain(static_cast<TROArray*>(current.get()));
      serializer.ReadArray(f.Name, *f.MemberClass, member);
      v.Member = std::move(member);
      break;
    }
  }
}

CObject ContractStruct::GetFieldValue(std::string_view fieldName) const {
  int field = Class_.IndexOf(fieldName);
  if (field < 0) return nullptr;
  const Value& v = Values_[field];
  switch (Class_.Fields()[field].Type) {
    case FieldType::Int64: return CObject(v.Number);
    case FieldType::Integer:
    case FieldType::Enumeration: return CObject(static_cast<int32_t>(v.Number));
    case FieldType::Double: return CObject(std::bit_cast<double>(v.Number));
    case FieldType::Boolean: return CObject(v.Number != 0);
    case FieldType::WideString: return CObject(v.Text);
    case FieldType::Struct:
    case FieldType::Array: return nullptr;
  }
  return nullptr;
}

Ref<TROComplexType> ContractStruct::StoredMember(std::string_view fieldName) const {
  int field = Class_.IndexOf(fieldName);
  return field < 0 ? nullptr : Values_[field].Member;
}

}  // namespace zelqo::contract
