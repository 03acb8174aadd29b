// ResourceReader: reads ".resources" blobs (magic 0xBEEFCACE, resource set version 2), the
// format of the program's message catalogue and application resources.
//
//   Ref<ResourceReader> r = MakeRef<ResourceReader>(stream);
//   int32_t pos = r->FindDataPosition(u"SyntaxError");     // -1 when absent
//   CObject v = r->LoadValue(pos);                         // a string, number, CBitmap...
//
// Only the header, the name hashes and the name positions are read at construction; values
// are read on demand. A lookup is one binary search over the hashes, one seek and the
// comparison of the names with that hash.
//
// Damaged data never makes the reader read outside the blob or allocate by an unchecked
// count: every length, count, type code, index and offset is checked against the data
// first. A damaged header raises BadImageFormatException; a bad name position or data
// offset FormatException; a name or value cut short EndOfStreamException.
//
// Lifetime: reference-counted; holds its stream. Thread rules: callers serialise use of one
// reader (the resource sets do so under the process-wide lock; so does the enumerator's
// Entry); the stream position is shared state.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/collections/IDictionary.h"
#include "framework/io/CBinaryReader.h"
#include "framework/resources/ResourceTypeCode.h"
#include "framework/system/CObject.h"
#include "framework/system/Type.h"

namespace zelqo {

// No interface id of its own.
class IResourceReader : public virtual IEnumerable {
 public:
  virtual void Close() = 0;

 protected:
  ~IResourceReader() = default;
};

class ResourceReader final : public Implements<TBaseInterfacedObject, IResourceReader, IEnumerable> {
 public:
  class ResourceEnumerator;

  // The form the resource sets use: resCache is the set's cache of ResourceLocator values
  // by name, which the enumerator's Entry consults.
  ResourceReader(const Ref<Stream>& stream, const Ref<Hashtable>& resCache);
  // ArgumentNullException for a null stream. The cache compares keys with
  // FastResourceComparer, which cannot compare: such a reader's Entry raises.
  explicit ResourceReader(const Ref<Stream>& stream);
  // Opens the file for reading (shared with other readers).
  explicit ResourceReader(const CString& fileName);

  // Does nothing: the reader stays usable.
  void Close() override {}
  Ref<IEnumerator> GetEnumerator() override;
  Ref<ResourceEnumerator> GetEnumeratorInternal();

  // The data offset of the entry of that name, or -1.
  int32_t FindDataPosition(const CString& name);
  // The stored name of entry index (0 … count - 1, in hash order) and its data offset.
  CString ReadNameAt(int32_t index, int32_t& dataOffset);
  CObject GetValueAt(int32_t index);
  CObject LoadValue(int32_t dataOffset);
  CObject LoadValue(int32_t dataOffset, ResourceTypeCode& typeCode);
  // A string entry's text; type code 0 gives the null string. Any other entry raises
  // InvalidOperationException "InvalidOperation_ResourceNotString_Type".
  CString LoadString(int32_t dataOffset);
  // The type of user type index, looked up by its stored name on first use.
  Type GetTypeAt(int32_t index);
  int32_t GetNameHash(int32_t index);
  // FormatException "BadImageFormat_ResourcesNameOutOfSection" for a position outside the
  // name section.
  int32_t GetNamePosition(int32_t index);

  int32_t ResourceCount() const noexcept { return _numResources; }
  int32_t Version() const noexcept { return _version; }

 private:
  void Init(const Ref<Stream>& stream);
  void ReadHeader();
  void ReadHeaderFields();
  // Stream positions and lengths, checked against what is left of the data.
  int64_t Remaining();
  void SkipInt32();
  void SkipString();
  void SkipBytes(int64_t count);
  void CheckIndex(int32_t index) const;
  void SeekToName(int32_t index);
  void SeekToData(int32_t dataOffset);
  // Reads length bytes of a name into NameBuffer_; false when the data ends first.
  bool ReadNameBytes(int32_t length);
  CObject LoadValueV2(int32_t dataOffset, ResourceTypeCode& typeCode);
  CObject ReadBitmap();
  CString ReadTypeNameAt(int32_t index);

  Ref<Hashtable> _resCache;
  Ref<CBinaryReader> _store;
  Ref<Stream> Stream_;
  int32_t _version = 0;
  int32_t _numResources = 0;
  std::vector<Type> _typeTable;
  std::vector<int32_t> _typeNamePositions;
  int64_t _dataSectionOffset = 0;
  int64_t _nameSectionOffset = 0;
  std::vector<int32_t> _nameHashes;
  std::vector<int32_t> _namePositions;
  ByteArray NameBuffer_;

  friend class ResourceEnumerator;
};

// Walks all entries in hash order. Key, Value and Entry raise InvalidOperationException
// "InvalidOperation_EnumNotStarted" before the first MoveNext and
// "InvalidOperation_EnumEnded" after the last.
class ResourceReader::ResourceEnumerator final : public Implements<TBaseInterfacedObject, IDictionaryEnumerator> {
 public:
  explicit ResourceEnumerator(Ref<ResourceReader> reader) : _reader(std::move(reader)) {}

  CObject Current() override;
  bool MoveNext() override;
  void Reset() override;
  // Under the process-wide lock: the key, and the value from the reader's cache when a
  // locator there holds it, else read from the blob.
  Ref<DictionaryEntry> Entry() override;
  CObject Key() override;
  CObject Value() override;
  // The data offset found by the last Key or Entry (-2 before).
  int32_t DataPosition() const noexcept { return _dataPosition; }

 private:
  static constexpr int32_t ENUM_DONE = INT32_MIN;
  static constexpr int32_t ENUM_NOT_STARTED = -1;
  void CheckCurrent();

  // Counted, so an enumerator never outlives its reader.
  Ref<ResourceReader> _reader;
  bool _currentIsValid = false;
  int32_t _currentName = ENUM_NOT_STARTED;
  int32_t _dataPosition = -2;
};

}  // namespace zelqo
