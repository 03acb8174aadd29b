// Component streaming: TFiler with its property-definition call, TWriter and TReader with
// the platform's value-type bytes. A component declares extra filer properties in its
// DefineProperties hook; writing stores each present one as its name and value, reading
// calls the matching read routine when it meets the name.
//
//   void TMyControl::DefineProperties(TFiler& filer) {
//     filer.DefineProperty(u"Css_", [&](TReader& r) { ReadCss(r); }, [&](TWriter& w) { WriteCss(w); }, HasCss());
//   }
//   std::string form;
//   TWriter(form).WriteProperties(control);      // name, value, ..., end of list
//   TReader(form).ReadProperties(other);
//
// Whole forms: WriteRootComponent stores a root component (the form) with the components it
// owns, each under its class name and component name; ReadRootComponent reads them into a
// root, creating each component its form names through the component classes registered
// (ComponentClasses.h) unless the root already holds one of that name and class. Values
// that name another component of the form (a control's time scale, its style sheet) are
// resolved after the whole form is read; a name that resolves to nothing leaves the
// reference as it is (nil in a new component) and the read goes on.
//
// Stored form (our own; the value bytes are the platform's): for each property a short
// string (length byte, UTF-8 name), then its value: one value-type byte and the value in
// little-endian order; a null byte ends the list. A collection is vaCollection, then for each
// item vaList and the item's property list, then a null byte. Integers are written in the smallest of
// Int8, Int16, Int32 and Int64; wide strings as an Int32 count of UTF-16 units and the units.
// An enumeration or a reference to a component is vaIdent and a short string; a set is vaSet,
// a short string per member and an empty one (the platform's text form of it is "[a,b]").
// A whole form is "TPF0", then the root: its class name and name (short strings), its
// properties, the end of the list, its components in the same form, the end of the list.
//
// Errors: truncated data raises EReadError "Stream read error"; a value of an unexpected
// type "Invalid property value"; an unknown property name "Property <name> does not exist".
// Reading a whole form names the property that failed: "Error reading Chart1.SnapSize_: ..."
// and frees the components it made, so that nothing half-read stays on the root.
//
// Thread rules: a reader or writer belongs to one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zelqo::platform {

class TCollection;
class TComponent;
class TReader;
class TWriter;

enum TValueType : uint8_t {
  vaNull = 0,
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,
  vaString = 6,
  vaIdent = 7,
  vaFalse = 8,
  vaTrue = 9,
  vaBinary = 10,
  vaSet = 11,
  vaLString = 12,
  vaNil = 13,
  vaCollection = 14,
  vaSingle = 15,
  vaCurrency = 16,
  vaDate = 17,
  vaWString = 18,
  vaInt64 = 19,
  vaUTF8String = 20,
  vaDouble = 21,
};

class EReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using TReaderProc = std::function<void(TReader&)>;
using TWriterProc = std::function<void(TWriter&)>;

class TFiler {
 public:
  virtual ~TFiler() = default;

  // Writing: when hasData, the name and then writeData's value. Reading: readData when the
  // property being read has this name (compared without regard to ASCII case).
  virtual void DefineProperty(std::u16string_view name, const TReaderProc& readData, const TWriterProc& writeData,
                              bool hasData) = 0;
};

class TWriter final : public TFiler {
 public:
  // Appends to buffer, which must outlive the writer.
  explicit TWriter(std::string& buffer) noexcept : Out_(buffer) {}

  void DefineProperty(std::u16string_view name, const TReaderProc& readData, const TWriterProc& writeData,
                      bool hasData) override;
  // Every property the component defines, then the end of the list.
  void WriteProperties(TComponent& component);
  // A collection value: each item as a list of the properties it defines.
  void WriteCollection(TCollection& collection);
  // "TPF0", then root and the components it owns, each with the properties it defines.
  void WriteRootComponent(TComponent& root);

  void WriteValue(TValueType value);
  void WriteListEnd() { WriteValue(vaNull); }
  void WritePropName(std::u16string_view name);
  // The smallest of Int8, Int16, Int32 and Int64 that holds value.
  void WriteInteger(int64_t value);
  void WriteBoolean(bool value) { WriteValue(value ? vaTrue : vaFalse); }
  void WriteWideString(std::u16string_view value);
  void WriteDouble(double value);
  void WriteBinary(std::string_view bytes);
  // An identifier (an enumeration's member, a component's name).
  void WriteIdent(std::u16string_view name);
  // The names of a set's members.
  void WriteSet(const std::vector<std::u16string_view>& members);
  // Raw little-endian bytes, for values the caller frames itself.
  void Write(const void* data, size_t count) { Out_.append(static_cast<const char*>(data), count); }

 private:
  // A length byte and up to 255 bytes of UTF-8; empty allowed.
  void WriteStr(std::u16string_view text);
  void WriteComponent(TComponent& component);

  std::string& Out_;
};

// How a reference read from a form reaches its property: whether a component may be
// assigned (its class), and the assignment.
struct TReferenceTarget {
  std::function<bool(TComponent*)> Accepts;
  std::function<void(TComponent*)> Assign;
};

class TReader final : public TFiler {
 public:
  // Reads data, which must outlive the reader.
  explicit TReader(std::string_view data) noexcept : In_(data) {}

  void DefineProperty(std::u16string_view name, const TReaderProc& readData, const TWriterProc& writeData,
                      bool hasData) override;
  // Reads properties up to the end of the list, each through the component's definitions.
  void ReadProperties(TComponent& component);
  // A collection value into collection, whose items it replaces: one new item for each list.
  void ReadCollection(TCollection& collection);
  // A whole form into root (see the file comment). Every component read is loading until
  // the references are resolved; then each gets Loaded, root first.
  void ReadRootComponent(TComponent& root);
  // Resolves the references read so far against root's components (and root itself): a
  // name found assigns its component, a name not found leaves the property alone. A
  // component the property cannot take raises EReadError naming the property; then no
  // reference is assigned.
  void FixupReferences(TComponent& root);

  // The type of the next value, not consumed (its low 7 bits).
  TValueType NextValue();
  TValueType ReadValue();
  bool EndOfList() { return NextValue() == vaNull; }
  void ReadListEnd();
  std::u16string ReadPropName();
  // Int8, Int16 or Int32.
  int32_t ReadInteger();
  // Int8, Int16, Int32 or Int64.
  int64_t ReadInt64();
  bool ReadBoolean();
  // String, long string, wide string or UTF-8 string (the two byte strings as Latin-1 and
  // UTF-8).
  std::u16string ReadWideString();
  // Double, single or extended.
  double ReadDouble();
  // A currency value in units.
  double ReadCurrency();
  std::u16string ReadIdent();
  // The members' names of a set value.
  std::vector<std::u16string> ReadSet();
  // An identifier naming a component, kept until FixupReferences; nil assigns null at once.
  void ReadReference(TReferenceTarget target);
  // Raw bytes, for values the caller frames itself.
  void Read(void* data, size_t count);
  void SkipValue();
  bool AtEnd() const noexcept { return Pos_ >= In_.size(); }

 private:
  template <class T>
  T ReadRaw();
  std::u16string ReadByteString(size_t length, bool utf8);
  [[noreturn]] static void InvalidValue();
  // Properties up to the end of the list, each through define's definitions.
  void ReadPropertyList(const std::function<void()>& define);
  std::u16string ReadStr();
  // One component of a whole form, owned by owner; depth counts the owners above it.
  void ReadComponent(TComponent& owner, int depth, std::vector<TComponent*>& created, std::vector<TComponent*>& loaded);
  // component's properties; a failure names the component and the property.
  void ReadComponentProperties(TComponent& component);

  struct Fixup {
    std::u16string Name;
    std::string Property;  // "Component.Property", for errors
    TReferenceTarget Target;
  };

  std::string_view In_;
  size_t Pos_ = 0;
  std::u16string PropName_;
  bool Handled_ = false;
  // The component whose properties are read, for the names of errors.
  std::u16string ComponentName_;
  std::vector<Fixup> Fixups_;
};

}  // namespace zelqo::platform
