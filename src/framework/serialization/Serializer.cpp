/*
 * Writes an object's values into an XML tree and reads them back. The state shared by all methods
 * is CurrentNode_, the element that values are added to or looked up in. The entry points set it
 * and then call the target's GetObjectData or SetObjectData, which calls back into AddValue or the
 * getters. A nested object gets a serializer of its own on its element, so the parent's position
 * does not move. A list is written by the same serializer, which moves CurrentNode_ and puts it
 * back afterwards.
 */
#include "framework/serialization/Serializer.h"

#include <optional>
#include <string>
#include <utility>

#include "framework/reflection/Assembly.h"
#include "framework/system/CInt64.h"
#include "framework/system/CInteger.h"
#include "framework/system/Interfaces.h"
#include "framework/system/Type.h"

namespace zelqo {

namespace {

std::u16string_view ViewOf(const CString& s) { return s.View(); }

// The serializable object in a value (an interface, or an object answering the query).
Ref<ISerializable> SerializableOf(const CObject& value) {
  // A null result means the value is not serializable: AddValue then writes nothing, and GetList
  // adds the item without reading it.
  Ref<ISerializable> result;
  if (value.GetKind() == System_Interface)
    Interfaces::Supports(value.ToInterface(), result);
  else if (value.GetKind() == System_Object && !value.IsNull())
    Interfaces::Supports(value.ToObject(), result);
  return result;
}

// The class name of the object behind a value.
CString ClassNameOf(const CObject& value) {
  // The value must hold an interface or an object; AddValue calls this only after SerializableOf
  // has found one.
  TObject* obj = value.GetKind() == System_Interface ? value.ToInterface()->GetObject() : value.ToObject();
  return Type::FromObject(obj).GetName();
}

// Restores the current element when a list has been written, also on failure.
class CurrentNodeScope {
 public:
  explicit CurrentNodeScope(platform::XmlNode& current) : Current_(current), Saved_(current) {}
  ~CurrentNodeScope() { Current_ = Saved_; }
  CurrentNodeScope(const CurrentNodeScope&) = delete;
  CurrentNodeScope& operator=(const CurrentNodeScope&) = delete;

 private:
  // A reference to the serializer's own member, so the destructor moves the serializer back;
  // Saved_ is the position on entry.
  platform::XmlNode& Current_;
  platform::XmlNode Saved_;
};

}  // namespace

SerializationException::SerializationException(const CString& message)
    : CException(ClassNameOf{u"SerializationException"}, message) {
  SetHResult(-1);
}

Serializer::Serializer(const CString& typeName, Ref<ISerializable> object)
    : Target_(std::move(object)), TypeName_(typeName) {}

Serializer::Serializer(platform::XmlNode nestedNode, Ref<ISerializable> object)
    : Target_(std::move(object)), CurrentNode_(nestedNode) {}

Serializer::~Serializer() = default;

void Serializer::WriteSerializable(platform::TWriter& writer) {
  // The new document replaces the previous one, so CurrentNode_ has to move to the new root before
  // the target adds anything.
  Xml_ = std::make_unique<platform::XmlDocument>();
  CurrentNode_ = Xml_->CreateDocumentElement(ViewOf(TypeName_));
  Target_->GetObjectData(*this, nullptr);
  writer.WriteWideString(Xml_->Xml());
}

void Serializer::ReadSerializable(platform::TReader& reader) {
  const std::u16string text = reader.ReadWideString();
  Xml_ = std::make_unique<platform::XmlDocument>();
  // Parsing comes before the target is called, so malformed text throws while the object still has
  // its old values.
  Xml_->LoadXml(text);
  CurrentNode_ = Xml_->DocumentElement();
  Target_->SetObjectData(*this, nullptr);
}

void Serializer::ReadTarget() { Target_->SetObjectData(*this, nullptr); }

void Serializer::WriteTarget(platform::XmlNode node) {
  CurrentNode_ = node;
  Target_->GetObjectData(*this, nullptr);
}

CString Serializer::Xml() const { return Xml_ ? CString(Xml_->Xml()) : CString(); }

platform::XmlNode Serializer::AddElement(const CString& name) {
  // Without a current element the name becomes the document's root, which then stays current, so
  // later values land inside it.
  if (CurrentNode_.IsNull()) {
    if (!Xml_) Xml_ = std::make_unique<platform::XmlDocument>();
    CurrentNode_ = Xml_->CreateDocumentElement(ViewOf(name));
    return CurrentNode_;
  }
  return CurrentNode_.AppendElement(ViewOf(name));
}

void Serializer::AddValue(const CString& name, int32_t value) { AddValue(name, int64_t{value}); }

void Serializer::AddValue(const CString& name, int64_t value) {
  // The digits and the minus sign are ASCII, so widening them one by one gives correct UTF-16.
  const std::string digits = std::to_string(value);
  AddElement(name).SetText(std::u16string(digits.begin(), digits.end()));
}

void Serializer::AddValue(const CString& name, const CString& value) {
  // Null and empty text leave no element, so an empty string reads back as null.
  if (CString::IsNullOrEmpty(value)) return;
  AddElement(name).SetText(ViewOf(value));
}

void Serializer::AddValue(const CString& name, const Ref<IEnumerable>& list, bool saveTypeData) {
  // Taken before CurrentNode_ moves, so the position is also restored when an item throws.
  CurrentNodeScope scope(CurrentNode_);
  if (!CString::IsNullOrEmpty(name)) CurrentNode_ = AddElement(name);
  // The element already exists at this point, so a null list under a name is stored like an empty
  // one.
  if (!list) return;
  bool first = true;
  for (Ref<IEnumerator> e = list->GetEnumerator(); e->MoveNext();) {
    // With saveTypeData false, only the first of three objects gets a "type"; GetList creates the
    // other two from the list's item 0. A list of mixed classes therefore needs saveTypeData true.
    AddValue(CString(u"Item"), e->Current(), saveTypeData || first);
    first = false;
  }
}

void Serializer::AddValue(const CString& name, const CObject& value, bool saveTypeData) {
  if (CString::IsNullOrEmpty(name)) throw ArgumentNullException(CString(u"name"));
  if (value.IsNull()) throw ArgumentNullException(CString(u"AObject"));
  switch (value.GetKind()) {
    case System_Boolean:
    case System_Enum:
    case System_String:
    case System_Int32:
    case System_Int64:
    case System_Double:
    case System_Set:
    case System_TimeSpan:
      // Goes through the text overload, so an empty string adds nothing here either.
      AddValue(name, value.ToString());
      return;
    case System_DateTime: {
      // Dates are stored as a tick count, not as text, and a date of 0 ticks is left out.
      const int64_t ticks = value.ToTicks(System_DateTime);  // boxed dates hold no kind bits
      if (ticks != 0) AddValue(name, ticks);
      return;
    }
    case System_Interface:
    case System_Object: {
      Ref<ISerializable> nested = SerializableOf(value);
      // Returns before AddElement, so an object that is not serializable leaves no empty element
      // behind.
      if (!nested) return;
      platform::XmlNode element = AddElement(name);
      MakeRef<Serializer>(name, nested)->WriteTarget(element);
      if (saveTypeData) element.SetAttribute(u"type", ViewOf(ClassNameOf(value)));
      return;
    }
    default:
      return;  // no stored form
  }
}

void Serializer::AddValue(const CString& name, const Variant& value) {
  if (value.IsEmpty()) return;
  // Passes false, so a serializable object inside a variant is written without its class name.
  AddValue(name, CObject::FromVariant(value), false);
}

CString Serializer::ChildValue(const CString& name) const {
  platform::XmlNode child = CurrentNode_.Child(ViewOf(name));
  if (child.IsNull()) return CString();
  std::u16string text = child.Text();
  // An element without text counts as absent, which is why the integer getters return 0 for it
  // instead of parsing an empty string.
  return text.empty() ? CString() : CString(text);
}

platform::XmlNode Serializer::ChildElement(const CString& name) {
  // Mirrors the list form of AddValue, which writes the items of an unnamed list straight into the
  // current element.
  if (CString::IsNullOrEmpty(name)) return CurrentNode_;
  return CurrentNode_.ChildOrCreate(ViewOf(name));
}

int32_t Serializer::GetInt32(const CString& name) {
  const CString text = ChildValue(name);
  return text.IsNull() ? 0 : CInteger::Parse(text).ToInteger();
}

int64_t Serializer::GetInt64(const CString& name) {
  const CString text = ChildValue(name);
  return text.IsNull() ? 0 : CInt64::Parse(text).ToInt64();
}

CString Serializer::GetString(const CString& name) { return ChildValue(name); }

int32_t Serializer::Count() { return CurrentNode_.ChildNodeCount(); }

void Serializer::GetValue(const CString& name, const Ref<ISerializable>& target) {
  // A missing element is created so that the target's SetObjectData still runs and finds its
  // values absent.
  platform::XmlNode element = CurrentNode_.ChildOrCreate(ViewOf(name));
  MakeRef<Serializer>(element, target)->ReadTarget();
}

void Serializer::GetList(const CString& name, const Ref<IList>& list) {
  platform::XmlNode element = ChildElement(name);
  // Element names are not compared, so every child element is taken as an item.
  for (platform::XmlNode child = element.FirstChildElement(); child; child = child.NextSiblingElement()) {
    CObject item;
    if (std::optional<std::u16string> type = child.Attribute(u"type")) {
      const CString className(*type);
      Ref<TBaseInterfacedObject> created = Assembly::CreateInstance(className);
      if (!created)
        throw SerializationException(CString::Format(CString(u"Failed to instantiate object of type '{0}'"), className));
      item = CObject(Ref<IBaseInterface>(created));
    } else {
      // The template is the list's item 0, which may have been there before reading, as the list
      // is not cleared. If the list is empty and the first child has no "type", there is nothing
      // to copy the class from and the read fails.
      if (list->Count() > 0) item = Assembly::CreateInstanceFromObject(list->get_Item(0));
      if (item.IsNull())
        throw SerializationException(CString::Format(CString(u"Failed to instantiate item for list '{0}'"), name));
    }
    // The item is read before it is added, so a failure leaves the earlier items in the list but
    // not this one.
    if (Ref<ISerializable> serializable = SerializableOf(item)) MakeRef<Serializer>(child, serializable)->ReadTarget();
    list->Add(item);
  }
}

}  // namespace zelqo
