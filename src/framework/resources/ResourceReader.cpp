/*
 * Parses a binary .resources blob and hands out its contents by name, index or enumeration.
 * Construction reads the header once and keeps the tables of hashes, name positions and type name
 * positions in memory; names and values stay in the stream and are fetched on demand by seeking to
 * a section start plus an offset. A lookup goes from FindDataPosition, which turns a name into a
 * data offset, to LoadValue or LoadString, which decode what lies there. Reads move the position
 * of one shared stream, so a seek and the reads after it belong together.
 */
#include "framework/resources/ResourceReader.h"

#include "framework/collections/CDictionaryEntry.h"
#include "framework/collections/CHashtable.h"
#include "framework/io/IOException.h"
#include "framework/resources/CBitmap.h"
#include "framework/resources/FastResourceComparer.h"
#include "framework/resources/ResourceLocator.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CException.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/Exception.h"
#include "framework/text/CEncoding.h"
#include "framework/threading/Lock.h"

namespace zelqo {

namespace {

constexpr int32_t kMagic = static_cast<int32_t>(0xBEEFCACEu);
constexpr std::u16string_view kBitmapClass = u"System.Drawing.Bitmap";

[[noreturn]] void ThrowBadImage(const char16_t* key) { throw BadImageFormatException(key, CException(key)); }
[[noreturn]] void ThrowFormat(const char16_t* key) { throw FormatException(key); }

}  // namespace

// --- construction and header -------------------------------------------------------------

ResourceReader::ResourceReader(const Ref<Stream>& stream, const Ref<Hashtable>& resCache) : _resCache(resCache) {
  Init(stream);
}

ResourceReader::ResourceReader(const Ref<Stream>& stream) {
  if (!stream) throw ArgumentNullException(u"stream", CString());
  _resCache = MakeRef<CHashtable>(Ref<IEqualityComparer>(FastResourceComparer::Default()));
  Init(stream);
}

ResourceReader::ResourceReader(const CString& fileName) {
  _resCache = MakeRef<CHashtable>();
  Init(MakeRef<CFileStream>(fileName, FileMode::Open, FileAccess::Read, FileShare::Read));
}

void ResourceReader::Init(const Ref<Stream>& stream) {
  if (!stream) throw ArgumentNullException(u"stream", CString());
  Stream_ = stream;
  _store = MakeRef<CBinaryReader>(stream, CEncoding::UTF8());
  ReadHeader();
}

int64_t ResourceReader::Remaining() { return Stream_->get_Length() - Stream_->get_Position(); }

// A negative count, as a damaged length can produce, is refused like one past the end, so the
// position moves neither backwards nor beyond the blob.
void ResourceReader::SkipBytes(int64_t count) {
  if (count < 0 || count > Remaining()) IOErrors::EndOfFile();
  Stream_->set_Position(Stream_->get_Position() + count);
}

void ResourceReader::SkipInt32() { SkipBytes(4); }

// A string is stored as a 7-bit encoded byte count followed by its bytes, so the count is enough
// to pass it: 0x81 0x01 encodes 129, and 129 bytes are skipped.
void ResourceReader::SkipString() { SkipBytes(_store->Read7BitEncodedInt()); }

// Running out of data means a damaged header, so these two exceptions become
// BadImageFormatException with the cause kept. The ArgumentException for a wrong magic number or
// version passes through unchanged.
void ResourceReader::ReadHeader() {
  try {
    ReadHeaderFields();
  } catch (const EndOfStreamException& e) {
    throw BadImageFormatException(u"BadImageFormat_ResourcesHeaderCorrupted", e);
  } catch (const IndexOutOfRangeException& e) {
    throw BadImageFormatException(u"BadImageFormat_ResourcesHeaderCorrupted", e);
  }
}

void ResourceReader::ReadHeaderFields() {
  if (_store->ReadInt32() != kMagic) throw ArgumentException(u"Resources_StreamNotValid");
  int32_t headerVersion = _store->ReadInt32();
  // A later header version states how many bytes to skip, so its contents need not be understood;
  // versions up to 1 have the fixed sequence below.
  if (headerVersion > 1) {
    SkipBytes(_store->ReadInt32());
  } else {
    SkipInt32();
    _store->ReadString();  // the reader's type name, not checked
    SkipString();          // the resource set's type name
  }
  _version = _store->ReadInt32();
  if (_version != 1 && _version != 2) throw ArgumentException(u"Arg_ResourceFileUnsupportedVersion");

  int32_t count = _store->ReadInt32();
  int32_t types = _store->ReadInt32();
  // Counts decide allocations: each entry needs at least 8 bytes of tables, each type name
  // at least its length byte.
  if (count < 0 || types < 0 || types > Remaining() || int64_t{count} * 8 > Remaining()) IOErrors::EndOfFile();
  _numResources = count;
  _typeTable.assign(static_cast<size_t>(types), Type());
  _typeNamePositions.resize(static_cast<size_t>(types));
  for (int32_t i = 0; i < types; ++i) {
    _typeNamePositions[static_cast<size_t>(i)] = static_cast<int32_t>(Stream_->get_Position());
    SkipString();
  }

  // The hash table starts at a multiple of 8: at position 53, 53 & 7 is 5, so 3 bytes are read
  // away and the table starts at 56.
  int32_t misalignment = static_cast<int32_t>(Stream_->get_Position()) & 7;
  if (misalignment != 0) {
    for (int32_t i = 0; i < 8 - misalignment; ++i) _store->ReadByte();
  }

  // Checked again because type names and padding have used up bytes since the first test. The
  // tables need 4 bytes per hash, 4 per position and 4 for the data offset: 84 bytes for a count
  // of 10.
  if (int64_t{count} * 8 + 4 > Remaining()) IOErrors::EndOfFile();
  _nameHashes.resize(static_cast<size_t>(count));
  for (int32_t& h : _nameHashes) h = _store->ReadInt32();
  _namePositions.resize(static_cast<size_t>(count));
  for (int32_t& p : _namePositions) p = _store->ReadInt32();
  _dataSectionOffset = _store->ReadInt32();
  // The name section begins right after the data offset just read, so its start must be taken
  // before anything else moves the stream.
  _nameSectionOffset = Stream_->get_Position();
  // The data section lies after the name section and inside the blob.
  if (_dataSectionOffset < _nameSectionOffset || _dataSectionOffset > Stream_->get_Length()) IOErrors::EndOfFile();
}

// --- names ------------------------------------------------------------------------------

void ResourceReader::CheckIndex(int32_t index) const {
  if (index < 0 || index >= _numResources) throw ArgumentOutOfRangeException(u"index", u"ArgumentOutOfRange_Index");
}

int32_t ResourceReader::GetNameHash(int32_t index) {
  CheckIndex(index);
  return _nameHashes[static_cast<size_t>(index)];
}

int32_t ResourceReader::GetNamePosition(int32_t index) {
  CheckIndex(index);
  // The stored position is relative to the name section and may not point beyond the start of the
  // data section.
  int32_t r = _namePositions[static_cast<size_t>(index)];
  if (r < 0 || r > _dataSectionOffset - _nameSectionOffset) ThrowFormat(u"BadImageFormat_ResourcesNameOutOfSection");
  return r;
}

void ResourceReader::SeekToName(int32_t index) { Stream_->set_Position(_nameSectionOffset + GetNamePosition(index)); }

// Fills NameBuffer_, which the next call overwrites. The length is checked before the resize, so a
// damaged one cannot ask for more memory than the blob has bytes left. False means damaged or
// truncated data; the caller picks the exception.
bool ResourceReader::ReadNameBytes(int32_t length) {
  if (length < 0 || length > Remaining()) return false;
  NameBuffer_.resize(static_cast<size_t>(length));
  int32_t got = 0;
  while (got < length) {
    int32_t n = Stream_->Read(NameBuffer_, got, length - got);
    if (n == 0) return false;
    got += n;
  }
  return true;
}

// Binary search over _nameHashes, which must be in ascending signed order. Different names can
// share a hash, so the whole run of equal hashes is compared by name. With hashes -5, 3, 3, 9 and
// a wanted hash of 3, middle index 1 matches, the run widens to 1..2, and those names are tried in
// turn. Gives the data offset, or -1 when the name is absent.
int32_t ResourceReader::FindDataPosition(const CString& name) {
  int32_t hash = FastResourceComparer::HashName(name);
  int32_t lo = 0;
  int32_t hi = _numResources - 1;
  int32_t found = -1;
  while (lo <= hi) {
    int32_t mid = lo + (hi - lo) / 2;
    int32_t h = _nameHashes[static_cast<size_t>(mid)];
    if (h == hash) {
      found = mid;
      break;
    }
    if (h < hash) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  if (found < 0) return -1;
  lo = hi = found;
  while (lo > 0 && _nameHashes[static_cast<size_t>(lo - 1)] == hash) --lo;
  while (hi < _numResources - 1 && _nameHashes[static_cast<size_t>(hi + 1)] == hash) ++hi;

  for (int32_t i = lo; i <= hi; ++i) {
    SeekToName(i);
    int32_t length = _store->Read7BitEncodedInt();
    if (!ReadNameBytes(length)) ThrowBadImage(u"BadImageFormat_ResourceNameCorrupted");
    // length counts bytes and a UTF-16 unit takes two, hence length / 2. The data offset follows
    // the name directly, so it is read without another seek.
    if (FastResourceComparer::CompareOrdinal(NameBuffer_, length / 2, name) == 0) return _store->ReadInt32();
  }
  return -1;
}

// Also hands back the data offset that follows the name, so the enumerator can load the value
// without visiting the name again.
CString ResourceReader::ReadNameAt(int32_t index, int32_t& dataOffset) {
  SeekToName(index);
  int32_t length = _store->Read7BitEncodedInt();
  if (!ReadNameBytes(length)) throw EndOfStreamException(u"BadImageFormat_ResourceNameCorrupted_NameIndex");
  dataOffset = _store->ReadInt32();
  return CEncoding::Unicode()->GetString(NameBuffer_, 0, length);
}

// --- values -----------------------------------------------------------------------------

void ResourceReader::SeekToData(int32_t dataOffset) {
  int64_t position = _dataSectionOffset + dataOffset;
  // A position equal to the stream length is refused too, as even a null value needs its type code
  // there.
  if (dataOffset < 0 || position >= Stream_->get_Length()) ThrowFormat(u"BadImageFormat_ResourcesDataInvalidOffset");
  Stream_->set_Position(position);
}

CObject ResourceReader::GetValueAt(int32_t index) {
  SeekToName(index);
  SkipString();
  return LoadValue(_store->ReadInt32());
}

CObject ResourceReader::LoadValue(int32_t dataOffset) {
  ResourceTypeCode code;
  return LoadValue(dataOffset, code);
}

CObject ResourceReader::LoadValue(int32_t dataOffset, ResourceTypeCode& typeCode) {
  if (_version == 1) throw NotImplementedException();
  return LoadValueV2(dataOffset, typeCode);
}

CString ResourceReader::ReadTypeNameAt(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= _typeNamePositions.size()) ThrowFormat(u"BadImageFormat_InvalidType");
  int64_t saved = Stream_->get_Position();
  // Puts the stream back on leaving, also by an exception: LoadValueV2 goes on reading the value's
  // data after asking for its type name.
  struct Restore {
    Stream* S;
    int64_t P;
    ~Restore() { S->set_Position(P); }
  } restore{Stream_.get(), saved};
  Stream_->set_Position(_typeNamePositions[static_cast<size_t>(index)]);
  return _store->ReadString();
}

CObject ResourceReader::LoadValueV2(int32_t dataOffset, ResourceTypeCode& typeCode) {
  SeekToData(dataOffset);
  auto code = static_cast<uint8_t>(_store->Read7BitEncodedInt() & 0xFF);
  typeCode = ResourceTypeCode::FromByte(code);
  switch (code) {
    case ResourceTypeCode::Null: return CObject();
    case ResourceTypeCode::String: return CObject(_store->ReadString());
    case ResourceTypeCode::Boolean: return CObject(_store->ReadBoolean());
    case ResourceTypeCode::Char: return CObject(CString(std::u16string(1, static_cast<char16_t>(_store->ReadUInt16()))));
    case ResourceTypeCode::Int32: return CObject(_store->ReadInt32());
    case ResourceTypeCode::Int64: return CObject(_store->ReadInt64());
    case ResourceTypeCode::Double: return CObject(_store->ReadDouble());
    case ResourceTypeCode::DateTime: return CDateTime::Create(_store->ReadInt64()).ToCObject();
    case ResourceTypeCode::TimeSpan: return CObject::FromTicks(System_TimeSpan, _store->ReadInt64());
    case ResourceTypeCode::Byte:
    case ResourceTypeCode::SByte:
    case ResourceTypeCode::Int16:
    case ResourceTypeCode::UInt16:
    case ResourceTypeCode::UInt32:
    case ResourceTypeCode::UInt64:
    case ResourceTypeCode::Single:
    case ResourceTypeCode::Decimal:
    case ResourceTypeCode::ByteArray:
    case ResourceTypeCode::Stream: throw NotImplementedException();
    default: break;
  }
  // Codes from StartOfUserTypes up index the type names: StartOfUserTypes + 1 means type name 1.
  // Unlisted codes below it count as damaged data.
  if (code < ResourceTypeCode::StartOfUserTypes) ThrowFormat(u"BadImageFormat_InvalidType");
  CString typeName = ReadTypeNameAt(code - ResourceTypeCode::StartOfUserTypes);
  // Only the beginning is compared, because the stored name may go on with the assembly, as in
  // "System.Drawing.Bitmap, System.Drawing". Other user types give the null value, their data
  // unread.
  if (typeName.View().substr(0, kBitmapClass.size()) != kBitmapClass) return CObject();
  return ReadBitmap();
}

// A System.Drawing.Bitmap in the .NET Remoting binary format: fixed-size record heads, the
// library and class names, then the image file's bytes.
CObject ResourceReader::ReadBitmap() {
  SkipBytes(22);  // stream header record, library record head
  SkipString();   // library name
  SkipBytes(5);   // class record head
  // A damaged blob may name another class here: its data is no image record.
  if (_store->ReadString().View() != kBitmapClass) ThrowFormat(u"BadImageFormat_InvalidType");
  SkipBytes(4);   // member count
  SkipString();   // member name
  SkipBytes(16);  // member type information, member reference, array record head
  int32_t length = _store->ReadInt32();
  SkipBytes(1);   // element type
  if (length < 0 || length > Remaining()) ThrowFormat(u"BadImageFormat_ResourceDataLengthInvalid");
  std::vector<uint8_t> image(static_cast<size_t>(length));
  int32_t got = 0;
  while (got < length) {
    int32_t n = Stream_->Read(image, got, length - got);
    if (n == 0) IOErrors::EndOfFile();
    got += n;
  }
  return CObject(Ref<IBaseInterface>(MakeRef<CBitmap>(std::move(image))));
}

// In version 1 the code is a type table index, with -1 for null; in version 2 it is a
// ResourceTypeCode. A value that is neither string nor null raises an exception instead of being
// converted.
CString ResourceReader::LoadString(int32_t dataOffset) {
  SeekToData(dataOffset);
  int32_t code = _store->Read7BitEncodedInt();
  if (_version == 1) {
    if (code == -1) return CString();
    if (!(GetTypeAt(code) == Type::FromTTypes(System_String)))
      throw InvalidOperationException(u"InvalidOperation_ResourceNotString_Type");
    return _store->ReadString();
  }
  code &= 0xFF;
  if (code == ResourceTypeCode::String) return _store->ReadString();
  if (code == ResourceTypeCode::Null) return CString();
  // Called for its checks, with the result dropped: a type index outside the table raises
  // FormatException instead of the exception below.
  if (code >= ResourceTypeCode::StartOfUserTypes) GetTypeAt(code - ResourceTypeCode::StartOfUserTypes);
  throw InvalidOperationException(u"InvalidOperation_ResourceNotString_Type");
}

Type ResourceReader::GetTypeAt(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= _typeTable.size()) ThrowFormat(u"BadImageFormat_InvalidType");
  // A reference into the table, so a type resolved on first use is kept for later calls.
  Type& slot = _typeTable[static_cast<size_t>(index)];
  if (!slot.IsInitialized()) slot = Type::GetTypeByName(ReadTypeNameAt(index), true);
  return slot;
}

// --- enumeration ------------------------------------------------------------------------

Ref<IEnumerator> ResourceReader::GetEnumerator() { return GetEnumeratorInternal(); }

Ref<ResourceReader::ResourceEnumerator> ResourceReader::GetEnumeratorInternal() {
  if (!_resCache) throw InvalidOperationException(u"ResourceReaderIsClosed");
  return MakeRef<ResourceEnumerator>(Ref<ResourceReader>::Retain(this));
}

bool ResourceReader::ResourceEnumerator::MoveNext() {
  // The first step must go from ENUM_NOT_STARTED to index 0, which requires that constant to be
  // -1; with no resources, _numResources - 1 is then the same -1 and the enumeration ends at once.
  // ENUM_DONE holds until Reset.
  if (_currentName == _reader->_numResources - 1 || _currentName == ENUM_DONE) {
    _currentIsValid = false;
    _currentName = ENUM_DONE;
    return false;
  }
  _currentIsValid = true;
  ++_currentName;
  return true;
}

void ResourceReader::ResourceEnumerator::Reset() {
  if (!_reader->_resCache) throw InvalidOperationException(u"ResourceReaderIsClosed");
  _currentIsValid = false;
  _currentName = ENUM_NOT_STARTED;
}

void ResourceReader::ResourceEnumerator::CheckCurrent() {
  // Tested first, because _currentIsValid is false both before the start and after the end.
  if (_currentName == ENUM_DONE) throw InvalidOperationException(u"InvalidOperation_EnumEnded");
  if (!_currentIsValid) throw InvalidOperationException(u"InvalidOperation_EnumNotStarted");
  if (!_reader->_resCache) throw InvalidOperationException(u"ResourceReaderIsClosed");
}

CObject ResourceReader::ResourceEnumerator::Key() {
  CheckCurrent();
  return CObject(_reader->ReadNameAt(_currentName, _dataPosition));
}

CObject ResourceReader::ResourceEnumerator::Value() {
  CheckCurrent();
  return _reader->GetValueAt(_currentName);
}

CObject ResourceReader::ResourceEnumerator::Current() { return CObject(Ref<IBaseInterface>(Entry())); }

Ref<DictionaryEntry> ResourceReader::ResourceEnumerator::Entry() {
  CheckCurrent();
  // Held to the end of the method, as reading the name and loading the value share the stream
  // position, NameBuffer_ and _dataPosition.
  Ref<IInterface> guard = Lock();
  CObject key(_reader->ReadNameAt(_currentName, _dataPosition));
  CObject value;
  CObject cached = _reader->_resCache->get_Item(key);
  if (cached.GetKind() == System_Object) {
    // A locator may hold a null value when its data was not kept; the value is then loaded below.
    if (auto* locator = dynamic_cast<ResourceLocator*>(cached.ToObject())) value = locator->_value;
  }
  if (value.IsNull()) value = _dataPosition == -1 ? _reader->GetValueAt(_currentName) : _reader->LoadValue(_dataPosition);
  return MakeRef<CDictionaryEntry>(key, value);
}

}  // namespace zelqo
