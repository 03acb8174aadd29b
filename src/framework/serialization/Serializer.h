// Serializer: keeps one serializable object as a small XML document, the form in which
// controls store their style ("Css_"), columns ("Columns_"), scales and templates in the
// component streams. It is the SerializationInfo the object writes its values into and
// reads them back from.
//
//   <Columns><Item type="TTreeColumn"><Caption>Name</Caption><Css><CssClass>c</CssClass></Css>
//   <Frozen>False</Frozen></Item></Columns>            (one line, then CR LF)
//
// - a value is an element named by the value's name holding its text;
// - a nested serializable object is an element holding the object's own values, with a
//   "type" attribute naming its class when asked to save type data;
// - a list is an element (none for an empty name) holding one "Item" per item; the first
//   item always names its class, so that reading can create the items again by class name
//   (Assembly::CreateInstance) or, without a name, as copies of the first item's class.
//
// Reading works on the current element: values that are absent read as 0 or null; a nested
// object or a list that is absent is created empty in the document and so reads as empty.
//
// Lifetime: a Serializer lives for one stream property (WriteSerializable /
// ReadSerializable) or for one nested object, made by its parent; a nested serializer
// points into its parent's document, which outlives it. Not for concurrent use.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/collections/IEnumerable.h"
#include "framework/collections/IList.h"
#include "framework/serialization/ISerializable.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "platform/TFiler.h"
#include "platform/XmlDocument.h"

namespace zelqo {

// A document that names an unknown class, or a list item that cannot be created.
class SerializationException : public CException {
 public:
  // HResult -1.
  explicit SerializationException(const CString& message);
};

// How a serializer hands a nested object its element.
class ISerializerNode : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{A34C88BD-E295-468D-8B44-B2FD57B62B78}");

  // The target reads its values from the serializer's current element.
  virtual void ReadTarget() = 0;
  // The target writes its values into node, which becomes the current element.
  virtual void WriteTarget(platform::XmlNode node) = 0;

 protected:
  ~ISerializerNode() = default;
};

class Serializer final : public Implements<TBaseInterfacedObject, ISerializerNode>, public virtual SerializationInfo {
 public:
  // For writing a document whose root element is named typeName.
  Serializer(const CString& typeName, Ref<ISerializable> object);
  // For reading or writing a nested object at nestedNode.
  Serializer(platform::XmlNode nestedNode, Ref<ISerializable> object);
  ~Serializer() override;

  // The object's document as one wide-string value.
  void WriteSerializable(platform::TWriter& writer);
  // Reads one wide-string value and lets the object read its values from its root element
  // (whatever the element's name). Malformed text raises platform::XmlParseError.
  void ReadSerializable(platform::TReader& reader);

  // ISerializerNode
  void ReadTarget() override;
  void WriteTarget(platform::XmlNode node) override;

  // SerializationInfo
  void AddValue(const CString& name, int32_t value) override;
  void AddValue(const CString& name, int64_t value) override;
  void AddValue(const CString& name, const CString& value) override;
  void AddValue(const CString& name, const Ref<IEnumerable>& list, bool saveTypeData) override;
  // A null or empty name raises ArgumentNullException "name", a null value
  // ArgumentNullException "AObject". Values of kinds without a stored form (characters,
  // UInt32, arrays, types, objects that are not serializable) add nothing.
  void AddValue(const CString& name, const CObject& value, bool saveTypeData) override;
  void AddValue(const CString& name, const Variant& value) override;
  // 0 when absent; text that is not a decimal integer raises EConvertError.
  int32_t GetInt32(const CString& name) override;
  int64_t GetInt64(const CString& name) override;
  // Items of classes named by "type" (or of the first item's class), each read from its
  // element and added to list. Unknown classes raise SerializationException.
  void GetList(const CString& name, const Ref<IList>& list) override;
  CString GetString(const CString& name) override;
  void GetValue(const CString& name, const Ref<ISerializable>& target) override;
  // The child nodes of the current element.
  int32_t Count() override;
  int32_t get_ActiveIndex() override { return ActiveIndex_; }
  void set_ActiveIndex(int32_t value) override { ActiveIndex_ = value; }

  // The document's text (after WriteSerializable or ReadSerializable); empty before.
  CString Xml() const;

 private:
  platform::XmlNode AddElement(const CString& name);
  CString ChildValue(const CString& name) const;
  platform::XmlNode ChildElement(const CString& name);

  Ref<ISerializable> Target_;
  std::unique_ptr<platform::XmlDocument> Xml_;
  platform::XmlNode CurrentNode_;
  CString TypeName_;
  int32_t ActiveIndex_ = 0;
};

}  // namespace zelqo
