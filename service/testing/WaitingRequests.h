#pragma once
// Whether a request waits unread at a local port: a connection to 127.0.0.1:port whose
// receive queue holds bytes (/proc/net/tcp), as when the service behind the port is stopped
// (SIGSTOP) and a client has sent it a request. For tests that stop a service in the middle
// of a call.
//
//   service.Pause();
//   ... a client sends ...
//   WaitForWaitingRequest(service.Port());

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace zelqo::testing {

inline bool RequestWaitsAt(int port) {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // the header
  while (std::getline(table, line)) {
    // "  0: 0100007F:1F90 0100007F:A2C4 01 00000000:00000010 ..."
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues;
    if (!(fields >> slot >> local >> remote >> state >> queues)) continue;
    const size_t portAt = local.find(':'), receiveAt = queues.find(':');
    if (portAt == std::string::npos || receiveAt == std::string::npos) continue;
    const bool established = state == "01";
    if (established && std::stoi(local.substr(portAt + 1), nullptr, 16) == port &&
        std::stoul(queues.substr(receiveAt + 1), nullptr, 16) > 0)
      return true;
  }
  return false;
}

// Waits until a request waits at the port; false when none came within a minute.
inline bool WaitForWaitingRequest(int port) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!RequestWaitsAt(port))
    if (std::chrono::steady_clock::now() > giveUp) return false;
    else std::this_thread::yield();
  return true;
}

}  // namespace zelqo::testing
