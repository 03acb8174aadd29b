// The local service's seed: any bytes as a seed file, read into a fresh store.
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "service/seed/SeedReader.h"
#include "service/store/ServiceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelqo;
  fuzz::StartedWithContract();
  static const fuzz::PrivateFolder folder("zelqo-fuzz-seed");
  const std::filesystem::path file = folder.Path() / "seed.xml";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
  fuzz::Refusing([&] {
    service::ServiceStore store(":memory:");
    service::SeedStore(store, file.string());
  });
  return 0;
}
