// zelqo-service: the local service for tests and the quick start.
//   zelqo-service [--port N] [--db FILE] [--seed FILE] [--seed-from-today] [--poll-hold SECONDS]
//                 [--session-idle HOURS]
// Prints the port it listens on (127.0.0.1 only) and serves until SIGINT or SIGTERM.
//   zelqo-service [--db FILE] --outbox
// Prints the mails the service sent (there is no mail server: invitation links are opened
// from here) and ends.
#include <pthread.h>

#include <csignal>
#include <iostream>

#include "framework/FrameworkInit.h"
#include "framework/system/HugePageHeap.h"
#include "remote/contract/ContractRegistration.h"
#include "service/core/LocalService.h"

int main(int argc, char** argv) {
  using namespace zelqo;
  UseHugePageHeap();
  try {
    const service::ServiceOptions options = service::ParseServiceOptions(std::vector<std::string>(argv + 1, argv + argc));
    FrameworkScope framework;
    contract::ContractScope contract;
    if (options.PrintOutbox) {
      service::ServiceStore store(options.DbPath);
      for (const service::StoredMail& mail : store.Outbox())
        std::cout << "To: " << mail.Recipient << "\nSubject: " << mail.Subject << "\n\n" << mail.Body << "\n\n";
      return 0;
    }
    service::TLocalService localService(options);
    if (localService.SeedSkipped())
      std::cout << "Seed skipped: the database '" << options.DbPath << "' already holds data" << std::endl;
    // Blocked before the workers start, so they inherit the mask and only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    const int port = localService.Start();
    std::cout << "Listening on 127.0.0.1 port " << port << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    localService.Stop();
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "zelqo-service: " << e.what() << std::endl;
    return 1;
  }
}
