// TROSerializer: what structs and arrays write and read their values through. Every value
// goes with its field name (a serializer may ignore it); the binary message (TROBinMessage)
// writes values in the order they come.
//
//   void Task::WriteComplex(TROSerializer& s) { s.WriteInt64("ID", id); ... }
//
// Read operations take the current value by reference and replace it: a struct or array
// read delivers a new value of the class the message names (checked to descend from the
// declared class), or null for an absent one. On a failure the reference is left as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/system/CString.h"
#include "framework/system/Ref.h"
#include "remote/contract/remoting/TROEnumType.h"

namespace zelqo {

class TROClass;
class TROComplexType;
class TROArray;
struct TROItemType;

class TROSerializer {
 public:
  virtual ~TROSerializer() = default;

  // True when structs must write their base's fields first, then ChangeClass, then their
  // own fields, each in declaration order; false for the name-sorted wire order.
  virtual bool RecordStrictOrder() = 0;
  // In strict order: the fields that follow belong to this class.
  virtual void ChangeClass(const TROClass& cls) = 0;
  // The name under which an array writes or reads its element (element is null for
  // elements that are no struct).
  virtual std::string GetArrayElementName(const TROItemType& itemType, TROComplexType* element) = 0;

  virtual void WriteInt64(std::string_view name, int64_t value) = 0;
  virtual void ReadInt64(std::string_view name, int64_t& value) = 0;
  virtual void WriteInteger(std::string_view name, int32_t value) = 0;
  virtual void ReadInteger(std::string_view name, int32_t& value) = 0;
  virtual void WriteDouble(std::string_view name, double value) = 0;
  virtual void ReadDouble(std::string_view name, double& value) = 0;
  virtual void WriteWideString(std::string_view name, const CString& value) = 0;
  virtual void ReadWideString(std::string_view name, CString& value) = 0;
  virtual void WriteAnsiString(std::string_view name, const std::string& value) = 0;
  virtual void ReadAnsiString(std::string_view name, std::string& value) = 0;
  virtual void WriteEnumerated(std::string_view name, const TROEnumType& type, int32_t ordinal) = 0;
  virtual void ReadEnumerated(std::string_view name, const TROEnumType& type, int32_t& ordinal) = 0;
  // A null value is written as absent; the value's own class goes on the wire.
  virtual void WriteStruct(std::string_view name, const Ref<TROComplexType>& value, const TROClass& declared) = 0;
  virtual void ReadStruct(std::string_view name, const TROClass& declared, Ref<TROComplexType>& value) = 0;
  virtual void WriteArray(std::string_view name, const Ref<TROArray>& value, const TROClass& arrayClass) = 0;
  virtual void ReadArray(std::string_view name, const TROClass& arrayClass, Ref<TROArray>& value) = 0;
};

}  // namespace zelqo
