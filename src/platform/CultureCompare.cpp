/*
 * Compares text through a pair of ICU collators per locale and keeps the comparer the process
 * currently uses. The first call to CurrentCultureCompare builds one from the environment unless
 * SetCurrentCultureCompare has installed one already. Both add the comparer to an owning list
 * under a lock and then publish its address through an atomic pointer, which later readers load
 * without locking.
 */
#include "platform/CultureCompare.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace zelqo::platform {

namespace {

class IcuCultureCompare final : public ICultureCompare {
 public:
  // Both collators are opened here, so Compare only picks one and changes no state.
  explicit IcuCultureCompare(const std::string& localeName) : name_(localeName) {
    icu::Locale locale(localeName.c_str());
    caseSensitive_ = Open(locale, icu::Collator::TERTIARY);
    ignoreCase_ = Open(locale, icu::Collator::SECONDARY);
  }

  const std::string& LocaleName() const override { return name_; }

  int Compare(const char16_t* a, int32_t lengthA, const char16_t* b, int32_t lengthB,
              bool ignoreCase) const override {
    // Lengths are compared first because memcmp reads lengthA units from both sides.
    if (lengthA == lengthB && (a == b || std::memcmp(a, b, sizeof(char16_t) * lengthA) == 0))
      return 0;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Collator& c = ignoreCase ? *ignoreCase_ : *caseSensitive_;
    UCollationResult r = c.compare(a, lengthA, b, lengthB, status);
    if (U_FAILURE(status)) throw std::runtime_error("culture comparison failed");
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
  }

 private:
  static std::unique_ptr<icu::Collator> Open(const icu::Locale& locale,
                                             icu::Collator::ECollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !c)
      throw std::runtime_error("no collator for locale " + std::string(locale.getName()));
    c->setStrength(strength);
    // Precomposed and decomposed accents are the same text, as on Windows.
    c->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
    return c;
  }

  std::string name_;
  std::unique_ptr<icu::Collator> caseSensitive_;
  std::unique_ptr<icu::Collator> ignoreCase_;
};

// Every comparer ever made current stays here until exit, so references handed out by
// CurrentCultureCompare never dangle.
struct Registry {
  // Guards the list and the creation of the first comparer; current is also read without it.
  std::mutex lock;
  std::vector<std::unique_ptr<ICultureCompare>> all;
  std::atomic<const ICultureCompare*> current{nullptr};
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

std::unique_ptr<ICultureCompare> MakeIcuCultureCompare(const std::string& localeName) {
  return std::make_unique<IcuCultureCompare>(localeName);
}

std::string LocaleNameFromEnvironment() {
  const char* value = nullptr;
  for (const char* var : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset, but "C" does not: LC_ALL=C ends the search and gives
    // en_US even when LANG names another locale.
    if (v && *v) {
      value = v;
      break;
    }
  }
  std::string name = value ? value : "";
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "en_US";
  return name;
}

const ICultureCompare& CurrentCultureCompare() {
  Registry& r = TheRegistry();
  // The acquire load pairs with the release stores below, so a reader that sees the pointer also
  // sees the finished comparer.
  if (const ICultureCompare* c = r.current.load(std::memory_order_acquire)) return *c;
  std::lock_guard<std::mutex> guard(r.lock);
  // Another thread may have made the comparer while this one waited for the lock; without this
  // second look two would be made.
  if (const ICultureCompare* c = r.current.load(std::memory_order_relaxed)) return *c;
  r.all.push_back(MakeIcuCultureCompare(LocaleNameFromEnvironment()));
  r.current.store(r.all.back().get(), std::memory_order_release);
  return *r.all.back();
}

void SetCurrentCultureCompare(std::unique_ptr<ICultureCompare> comparer) {
  if (!comparer) throw std::invalid_argument("culture comparer must not be null");
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  // Growing the vector moves the owning pointers, not the comparers, so published addresses stay
  // valid.
  r.all.push_back(std::move(comparer));
  r.current.store(r.all.back().get(), std::memory_order_release);
}

}  // namespace zelqo::platform
