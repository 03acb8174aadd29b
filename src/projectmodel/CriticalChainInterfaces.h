// The critical-chain engine's two interfaces: the phase its loader, sorter and task scheduler
// share, and the buffer manager that creates feeding and project buffers.
#pragma once

#include <cstdint>

#include "framework/system/BaseInterface.h"
#include "projectmodel/Forward.h"
#include "projectmodel/ProjectEnums.h"

namespace zelqo {

class ICCUpdateScheduleFase : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{706CF41B-C6D7-44A8-B017-2D6475DFC607}");

  virtual int32_t get_Fase() = 0;
  virtual void SetFase(const Ref<IScheduler>& scheduler, int32_t fase) = 0;

 protected:
  ~ICCUpdateScheduleFase() = default;
};

class ICCBufferManager : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{B581DCA8-690C-465E-A6F1-806FAE7171CE}");

  virtual void CreateBuffers(const Ref<IScheduler>& scheduler, BufferType bufferTypes) = 0;

 protected:
  ~ICCBufferManager() = default;
};

}  // namespace zelqo
