// A desktop of the test's own for the desktop settings: a portal answer (or none) and theme
// names, installed for the life of a ScopedStubDesktop, which then leaves a plain one (no
// portal, no themes) as the test environment has it. Test code only.
#pragma once

#include <memory>
#include <optional>

#include "forms/services/DesktopSettings.h"

namespace zelqo::testing {

class StubDesktop final : public IDesktopSettingsSource {
 public:
  StubDesktop(std::optional<uint32_t> contrast, QStringList themes) : Contrast_(contrast), Themes_(std::move(themes)) {}
  std::optional<uint32_t> PortalContrast() override { return Contrast_; }
  QStringList ThemeNames() override { return Themes_; }

 private:
  std::optional<uint32_t> Contrast_;
  QStringList Themes_;
};

class ScopedStubDesktop {
 public:
  ScopedStubDesktop(std::optional<uint32_t> contrast, QStringList themes) {
    SetDesktopSettingsSource(std::make_unique<StubDesktop>(contrast, std::move(themes)));
  }
  ~ScopedStubDesktop() { SetDesktopSettingsSource(std::make_unique<StubDesktop>(std::nullopt, QStringList{})); }
  ScopedStubDesktop(const ScopedStubDesktop&) = delete;
  ScopedStubDesktop& operator=(const ScopedStubDesktop&) = delete;
};

}  // namespace zelqo::testing
