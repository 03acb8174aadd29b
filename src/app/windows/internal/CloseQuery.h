// The close query of a dialog that checks only what OK takes: any other result may close;
// OK may close when the query answers true. An exception of the query goes to the
// process-wide handler and keeps the dialog open.
//
//   void done(int result) override {
//     if (internal::MayClose(result, [this] { return FormCloseQuery(); })) TAppForm::done(result);
//   }
//
// GUI thread only.
#pragma once

#include <QDialog>

#include "forms/UnhandledException.h"

namespace zelqo::internal {

template <class Query>
bool MayClose(int result, Query&& query) {
  bool close = result != QDialog::Accepted;
  if (!close) GuardQtEntry([&] { close = query(); });
  return close;
}

}  // namespace zelqo::internal
