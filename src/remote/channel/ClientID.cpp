/*
 * Fills a client id from std::random_device, taking four bytes from each draw, lowest byte first.
 */
#include "remote/channel/ClientID.h"

#include <random>

namespace zelqo {

TROClientID NewClientID() {
  std::random_device random;
  TROClientID id;
  for (size_t i = 0; i < id.size(); i += 4) {
    const uint32_t bits = random();
    for (size_t j = 0; j < 4; ++j) id[i + j] = static_cast<uint8_t>(bits >> (8 * j));
  }
  return id;
}

}  // namespace zelqo
