// Text streams: the first byte gives how many bytes each read of the stream brings (0: as
// many as asked), the rest is the stream.
#include <vector>

#include "FuzzSupport.h"
#include "framework/io/CStreamReader.h"
#include "framework/testing/TestStreams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelqo;
  fuzz::Started();
  if (size == 0) return 0;
  const int32_t chunk = data[0] % 8;
  fuzz::Refusing([&] {
    MakeRef<CStreamReader>(testing_streams::StreamOver(std::vector<uint8_t>(data + 1, data + size), chunk))->ReadToEnd();
  });
  return 0;
}
