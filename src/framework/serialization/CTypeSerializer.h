// Component serialization of published properties: the framework's value records and
// serializable objects travel in the component streams as extra filer properties named
// after the property with "_" appended ("Date" as "Date_").
//
//   void TGrid::DefineProperties(platform::TFiler& filer) {
//     platform::TComponent::DefineProperties(filer);
//     DefineSerializableProperties(*this, filer);   // Css_, Columns_, ...
//   }
//
// By the property's type:
// - CString: a wide string, stored when neither null nor empty;
// - CObject: by the value's kind (Boolean, String, Int32, Int64, Double, DBNull, DateTime,
//   TimeSpan), stored when not null and of one of those kinds; an Int64 within 32 bits is
//   written as the smaller integer and so reads back as an Int32;
// - CTimeSpan, CDateTime: the ticks as an integer, stored when greater than 0;
// - an interface whose object is ISerializable: its XML document (Serializer), stored
//   unless it is a collection without items.
// Other properties are left to the component.
//
// Lifetime: the serializers live for one definition call. Thread rules: the thread that
// streams the component.
#pragma once

#include "framework/Forward.h"
#include "framework/reflection/ClassRegistration.h"
#include "framework/system/CObject.h"
#include "platform/TComponent.h"
#include "platform/TFiler.h"

namespace zelqo {

// Reads and writes one published property of one instance in the component streams.
class CTypeSerializer : public TObject {
 public:
  CTypeSerializer(TObject& instance, const PropInfo& propInfo) : Instance_(instance), PropInfo_(propInfo) {}

  virtual void ReadValue(platform::TReader& reader) = 0;
  virtual void WriteValue(platform::TWriter& writer) = 0;

 protected:
  TObject& Instance_;
  const PropInfo& PropInfo_;
};

class CStringSerializer final : public CTypeSerializer {
 public:
  using CTypeSerializer::CTypeSerializer;
  void ReadValue(platform::TReader& reader) override;
  void WriteValue(platform::TWriter& writer) override;
};

class CTimespanSerializer final : public CTypeSerializer {
 public:
  using CTypeSerializer::CTypeSerializer;
  void ReadValue(platform::TReader& reader) override;
  void WriteValue(platform::TWriter& writer) override;
};

class CDateTimeSerializer final : public CTypeSerializer {
 public:
  using CTypeSerializer::CTypeSerializer;
  // Ticks outside the date-time range raise ArgumentOutOfRangeException.
  void ReadValue(platform::TReader& reader) override;
  void WriteValue(platform::TWriter& writer) override;
};

class CObjectSerializer final : public CTypeSerializer {
 public:
  using CTypeSerializer::CTypeSerializer;
  // An unexpected value type raises platform::EReadError "Read error".
  void ReadValue(platform::TReader& reader) override;
  void WriteValue(platform::TWriter& writer) override;
  // The value has a stored form (and is not null).
  static bool HasStoredForm(const CObject& value);
};

// Defines the filer properties of every published property of instance that has a
// stored form (see above).
void DefineSerializableProperties(TObject& instance, platform::TFiler& filer);

// Defines the filer property name (as given, no "_") for a serializable object or
// interface held by value; any other value defines nothing.
void DefineSerializableProperty(platform::TComponent& component, platform::TFiler& filer, const CString& name,
                                const CObject& value);

}  // namespace zelqo
