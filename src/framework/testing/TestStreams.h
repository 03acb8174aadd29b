// Streams for tests: over a copy of some bytes, optionally delivering only a few bytes per
// read, as pipes and slow devices do.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/io/CStream.h"

namespace zelqo::testing_streams {

// The bytes live in a base that is constructed before the TBytesStream that views them.
struct OwnedBytes {
  std::vector<uint8_t> Bytes;
};

class TTestStream final : private OwnedBytes, public TBytesStream {
 public:
  // chunk 0 delivers as much as asked.
  TTestStream(std::vector<uint8_t> bytes, int32_t chunk)
      : OwnedBytes{std::move(bytes)}, TBytesStream(OwnedBytes::Bytes), Chunk_(chunk) {}
  int32_t Read(uint8_t* buffer, int32_t count) override {
    return TBytesStream::Read(buffer, Chunk_ > 0 ? std::min(count, Chunk_) : count);
  }

 private:
  int32_t Chunk_;
};

inline Ref<Stream> StreamOver(std::vector<uint8_t> bytes, int32_t chunk = 0) {
  return MakeRef<CStream>(std::make_unique<TTestStream>(std::move(bytes), chunk));
}

// Runs statement and answers the message of the E it raises ("<no exception>" otherwise).
template <class E, class F>
std::string MessageOf(F&& statement) {
  try {
    statement();
  } catch (const E& e) {
    return e.GetMessage().IsNull() ? std::string("<null>") : e.GetMessage().ToUtf8();
  }
  return "<no exception>";
}

}  // namespace zelqo::testing_streams
