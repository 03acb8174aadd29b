// TfrmRunCCScheduler: the critical-chain dialog. Before a critical-chain reschedule the user
// picks the kinds of buffers to insert, runs, clears the picked kinds from the project, or
// closes. The project data module keeps the pick between reschedules and asks the shell to
// show this dialog with it; the dialog answers its modal result (1 Run, 2 Close, 6 Clear).
//
//   TfrmRunCCScheduler dialog(mainWindow);
//   CriticalChainBuffers buffers;                 // every kind at first
//   const int32_t result = dialog.Run(buffers);  // buffers now holds the pick
//
// Centred on its owner. GUI thread only.
#pragma once

#include <cstdint>

#include "app/modules/AppShell.h"
#include "app/windows/TAppForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zelqo {

class TfrmRunCCScheduler : public TAppForm {
 public:
  explicit TfrmRunCCScheduler(QWidget* owner = nullptr);

  // Shows the dialog modally with buffers checked; leaves the checks in buffers.
  int32_t Run(CriticalChainBuffers& buffers);
  // 1 resource, 2 feeding, 4 project buffers.
  int32_t SelectedBufferTypes() const;
  void SetSelectedBufferTypes(int32_t mask);

  QGroupBox* GroupBox1 = nullptr;
  QCheckBox* ResourceBuffers = nullptr;
  QCheckBox* FeedingBuffers = nullptr;
  QCheckBox* ProjectBuffers = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* Button1 = nullptr;  // Run
  QPushButton* Button2 = nullptr;  // Clear
  QPushButton* Button3 = nullptr;  // Close

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace zelqo
