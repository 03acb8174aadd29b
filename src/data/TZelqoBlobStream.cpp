/*
 * Keeps a private byte copy of one blob field in memory: the constructor loads it, Read, Write and
 * Seek share one position over it, and the destructor converts the bytes back and hands them to
 * the dataset. The conversion in StoredValue mirrors the one in the constructor. Nothing reaches
 * the field before destruction, and then only when Modified_ is set.
 */
#include "data/TZelqoBlobStream.h"

#include <algorithm>
#include <cstring>

#include "data/TVirtualDataset.h"
#include "framework/system/ObjectArray.h"

namespace zelqo {

TZelqoBlobStream::TZelqoBlobStream(TField* field, TBlobStreamMode mode)
    : Field_(field), DataSet_(static_cast<TCustomVirtualDataset*>(field->DataSet())), FieldNo_(field->FieldNo() - 1) {
  if (DataSet_ == nullptr || !DataSet_->Active() || DataSet_->IsEmptyBuffer()) return;
  if (mode != bmRead) {
    if (field->ReadOnly()) DataSet_->Error(CString(u"Field '" + field->DisplayName().ToNativeString() + u"' cannot be modified"));
    if (DataSet_->State() != dsEdit && DataSet_->State() != dsInsert)
      DataSet_->Error(CString(u"Dataset not in edit or insert mode"));
  }
  // Starts empty, so a store replaces the old value whole instead of overwriting its leading
  // bytes.
  if (mode == bmWrite) return;
  CObject value;
  if (!DataSet_->GetFieldData(field, value)) return;
  if (value.GetKind() == System_String) {
    std::u16string_view text = value.ToCString().View();
    if (field->DataType() == ftWideMemo) {
      Data_.resize(text.size() * 2);
      std::memcpy(Data_.data(), text.data(), Data_.size());
    } else {
      std::string bytes = Utf16ToUtf8(text);
      Data_.assign(bytes.begin(), bytes.end());
    }
  } else {
    for (const CObject& b : value.ToArray()) Data_.push_back(static_cast<uint8_t>(b.ToInteger()));
  }
}

TZelqoBlobStream::~TZelqoBlobStream() {
  if (!Modified_ || DataSet_ == nullptr) return;
  // An exception leaving a destructor would end the program, so a failed store goes to the handler
  // instead.
  try {
    DataSet_->SetFieldData(Field_, StoredValue());
  } catch (const std::exception& e) {
    HandleDataSetException(e);
  }
}

CObject TZelqoBlobStream::StoredValue() const {
  if (Data_.empty()) return CObject();
  if (Field_->DataType() == ftWideMemo) {
    // Two bytes make one UTF-16 unit; an odd last byte is dropped, so 5 bytes give 2 units.
    std::u16string text(Data_.size() / 2, u'\0');
    std::memcpy(text.data(), Data_.data(), text.size() * 2);
    return CObject(CString(text));
  }
  if (Field_->DataType() == ftMemo || Field_->DataType() == ftFmtMemo)
    return CObject(CString(std::string_view(reinterpret_cast<const char*>(Data_.data()), Data_.size())));
  ObjectArray bytes(static_cast<int32_t>(Data_.size()));
  for (size_t i = 0; i < Data_.size(); ++i) bytes[static_cast<int32_t>(i)] = CObject(static_cast<int32_t>(Data_[i]));
  return CObject::FromArray(bytes);
}

int32_t TZelqoBlobStream::Read(uint8_t* buffer, int32_t count) {
  if (count <= 0 || Position_ >= GetSize()) return 0;
  int32_t n = static_cast<int32_t>(std::min<int64_t>(count, GetSize() - Position_));
  std::memcpy(buffer, Data_.data() + Position_, static_cast<size_t>(n));
  Position_ += n;
  return n;
}

int32_t TZelqoBlobStream::Write(const uint8_t* buffer, int32_t count) {
  if (count <= 0) return 0;
  // Seek may have gone past the end, and resize fills the gap with zeros: size 4, position 6 and
  // count 2 give size 8 with bytes 4 and 5 zero.
  if (Position_ + count > GetSize()) Data_.resize(static_cast<size_t>(Position_ + count));
  std::memcpy(Data_.data() + Position_, buffer, static_cast<size_t>(count));
  Position_ += count;
  Modified_ = true;
  return count;
}

int64_t TZelqoBlobStream::Seek(int64_t offset, SeekOrigin origin) {
  int64_t base = origin == SeekOrigin::Begin ? 0 : (origin == SeekOrigin::Current ? Position_ : GetSize());
  // A target before the start is refused and the position kept, while one past the end is allowed;
  // Read then returns 0.
  if (base + offset < 0) return -1;
  Position_ = base + offset;
  return Position_;
}

void TZelqoBlobStream::SetSize(int64_t size) {
  Data_.resize(static_cast<size_t>(std::max<int64_t>(0, size)));
  Position_ = std::min(Position_, GetSize());
}

void TZelqoBlobStream::Truncate() {
  SetSize(Position_);
  Modified_ = true;
}

}  // namespace zelqo
