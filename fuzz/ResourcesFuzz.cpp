// .resources blobs: any bytes as a blob, every entry read.
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "framework/io/CStream.h"
#include "framework/resources/ResourceReader.h"
#include "framework/testing/TestStreams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelqo;
  fuzz::Started();
  fuzz::Refusing([&] {
    // The bytes are copied into a vector that is handed to the stream, so the reader works on that
    // copy.
    Ref<ResourceReader> reader = MakeRef<ResourceReader>(testing_streams::StreamOver(std::vector<uint8_t>(data, data + size)));
    // The value is dropped: the call is there so that reading an entry runs too, not only the
    // steps between entries.
    for (auto e = reader->GetEnumeratorInternal(); e->MoveNext();) e->Value();
  });
  return 0;
}
