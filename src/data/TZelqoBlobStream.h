// TZelqoBlobStream: the stream a virtual dataset hands out for a blob field of its current
// record. Reading modes start with the field's bytes; whatever was written is stored back
// into the field when the stream is destroyed.
//
//   auto s = dataset->CreateBlobStream(memo, bmReadWrite);
//   s->Write(bytes, n);
//   s.reset();                          // the field now holds the new value
//
// Bytes of a value: a memo's text as UTF-8, a wide memo's as UTF-16, any other blob an
// array of byte values (each element 0..255).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/io/TStream.h"
#include "framework/system/CObject.h"

namespace zelqo {

class TCustomVirtualDataset;
class TField;

enum TBlobStreamMode { bmRead, bmWrite, bmReadWrite };

class TZelqoBlobStream : public TStream {
 public:
  // In the writing modes a read-only field raises "Field '<name>' cannot be modified" and a
  // dataset outside the edit and insert states "Dataset not in edit or insert mode".
  TZelqoBlobStream(TField* field, TBlobStreamMode mode);
  // Stores a modified stream into the field; a failure goes to the dataset exception handler.
  ~TZelqoBlobStream() override;
  TZelqoBlobStream(const TZelqoBlobStream&) = delete;
  TZelqoBlobStream& operator=(const TZelqoBlobStream&) = delete;

  int32_t Read(uint8_t* buffer, int32_t count) override;
  int32_t Write(const uint8_t* buffer, int32_t count);
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t GetSize() override { return static_cast<int64_t>(Data_.size()); }
  void SetSize(int64_t size);
  // Cuts the stream at the current position.
  void Truncate();
  bool Modified() const noexcept { return Modified_; }

 private:
  CObject StoredValue() const;

  TField* Field_;
  TCustomVirtualDataset* DataSet_;
  int32_t FieldNo_;
  bool Modified_ = false;
  std::vector<uint8_t> Data_;
  int64_t Position_ = 0;
};

}  // namespace zelqo
