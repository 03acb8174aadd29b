// IConfigurationPage: the connection-settings page that the setup dialog shows while the
// service client keeps it (CreateConfigurationForm … CloseConfigurationForm). The
// application installs the factory that makes its page; the service client only closes it.
//
// Process-wide factory reference; set and read from any thread, pages used on the GUI thread.
// The service client's shut-down drops it.
#pragma once

#include "framework/system/BaseInterface.h"

namespace zelqo {

class IConfigurationPage : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{0C5A2E7B-6F3D-4B19-8A44-1D9E3B7C5A62}");

  // Saves what the user set when doSave, then closes the page.
  virtual void Close(bool doSave) = 0;

 protected:
  ~IConfigurationPage() = default;
};

class IConfigurationPageFactory : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{6B2D9F41-3C8E-4A57-B0E6-7F1A2C4D8E93}");

  // A new page with no owner.
  virtual Ref<IConfigurationPage> CreatePage() = 0;

 protected:
  ~IConfigurationPageFactory() = default;
};

// None until the application installs one.
Ref<IConfigurationPageFactory> ConfigurationPageFactory();
void SetConfigurationPageFactory(const Ref<IConfigurationPageFactory>& factory);

}  // namespace zelqo
