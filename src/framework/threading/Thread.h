// Thread: the framework's per-thread object, holding the thread's current culture and UI
// culture.
//
//   Thread::CurrentThread()->SetCurrentCulture(dutch);
//   Ref<CultureInfo> c = Thread::CurrentThread()->GetCurrentCulture();
//
// Each operating-system thread gets its own object on first request, created under the
// process-wide lock and kept in a thread-local slot until the thread ends. An unset culture
// slot reads as the user's default culture (or UI culture), which the globalization layer
// supplies through SetDefaultCultures when it starts; before that an unset slot reads null.
//
// Thread rules: a Thread object is used by its own thread only; its slots are not locked.
#pragma once

#include <cstdint>

#include "framework/globalization/CultureInfo.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

class Thread final : public TBaseInterfacedObject {
 public:
  // The calling thread's object; not counted: it lives as long as the thread.
  static Thread* CurrentThread();

  // The set culture, else the user's default culture.
  Ref<CultureInfo> GetCurrentCulture() const;
  void SetCurrentCulture(const Ref<CultureInfo>& value) { m_CurrentCulture = value; }
  // The set UI culture, else the user's default UI culture.
  Ref<CultureInfo> GetCurrentUICulture() const;
  void SetCurrentUICulture(const Ref<CultureInfo>& value) { m_CurrentUICulture = value; }

  // The hash table brackets its writes with these; they do nothing.
  static void BeginCriticalRegion() noexcept {}
  static void EndCriticalRegion() noexcept {}
  // Suspends the calling thread.
  static void Sleep(int32_t millisecondsTimeout);

  // Where unset culture slots read from; installed by the globalization layer at start-up
  // (nullptr: none).
  using CultureSource = Ref<CultureInfo> (*)();
  static void SetDefaultCultures(CultureSource userDefaultCulture, CultureSource userDefaultUICulture) noexcept;

 private:
  Ref<CultureInfo> m_CurrentCulture;
  Ref<CultureInfo> m_CurrentUICulture;
};

}  // namespace zelqo
