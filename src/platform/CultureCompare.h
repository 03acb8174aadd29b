// Culture-aware comparison of UTF-16 text: the behaviour of the Windows culture comparison
// (case-sensitive by default, ignore-case on request) over an ICU collator.
//
//   int r = CurrentCultureCompare().Compare(a, la, b, lb, /*ignoreCase=*/false);  // -1, 0, 1
//
// Identical text answers 0 without asking the collator, so equal strings compare at memcmp
// speed. The process-wide comparer follows the user's locale (LC_ALL, LC_COLLATE, LANG);
// the cultures layer and tests replace it with SetCurrentCultureCompare. A replaced comparer
// stays alive until the process ends, so a reference taken earlier never dangles.
//
// Thread rules: Compare may be called from any thread; replacing the comparer is for
// start-up and tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zelqo::platform {

class ICultureCompare {
 public:
  virtual ~ICultureCompare() = default;
  // The ICU locale name this comparer sorts by ("nl_NL", "en_US", "" for the root order).
  virtual const std::string& LocaleName() const = 0;
  // -1, 0 or 1. Identical text is equal; otherwise the collator decides, so text of
  // different length may compare equal (ignorable characters).
  virtual int Compare(const char16_t* a, int32_t lengthA, const char16_t* b, int32_t lengthB,
                      bool ignoreCase) const = 0;
};

// An ICU collator for one locale. Case-sensitive comparison uses tertiary strength,
// ignore-case secondary (accents still count), as the Windows flags do.
std::unique_ptr<ICultureCompare> MakeIcuCultureCompare(const std::string& localeName);

// The locale name from the POSIX environment: LC_ALL, then LC_COLLATE, then LANG, with the
// encoding and modifier stripped ("nl_NL.UTF-8" -> "nl_NL"); "C"/"POSIX"/unset give "en_US".
std::string LocaleNameFromEnvironment();

// The process-wide comparer, created for the user's locale on first use.
const ICultureCompare& CurrentCultureCompare();
// Replaces the process-wide comparer (cultures layer, tests).
void SetCurrentCultureCompare(std::unique_ptr<ICultureCompare> comparer);

}  // namespace zelqo::platform
