// Why the service refused an object: every refusal of an "ApplyUpdates" batch goes through
// Record, which writes one line to standard error and, while a test has switched keeping on
// (TLocalService::KeepRefusals), keeps it for the control seam.
//
//   refusals.Record({"Task", -3, "refers to the temporary ID -9, which no object of this client had"});
//   // stderr: zelqo-service: refused Task -3: refers to the temporary ID -9, ...
//
// Thread rules: Record and the seam may be called from any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace zelqo::service {

struct RefusedObject {
  // The struct's class name ("Task"), or "UpdateableObject" for a kind the service does not store.
  std::string Kind;
  // The ID the client sent.
  int64_t Id = 0;
  std::string Reason;

  // "refused Task -3: <reason>"
  std::string Line() const;
};

class RefusalLog {
 public:
  void Record(const RefusedObject& refusal);
  void SetKeeping(bool on);
  std::vector<RefusedObject> Kept() const;

 private:
  mutable std::mutex Lock_;
  bool Keeping_ = false;
  std::vector<RefusedObject> Kept_;
};

}  // namespace zelqo::service
