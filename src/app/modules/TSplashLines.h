// TSplashLines: the splash window's list of lines without the window. AddMessage starts a
// line, AppendMessage adds to the last one; after each change OnChanged runs, so the window
// that shows the list repaints at once. In the unattended run the list alone is the splash
// log, and SaveToFile writes it as the run's log file.
//
//   Ref<TSplashLines> lines = MakeRef<TSplashLines>();
//   SetSplashLog(lines);
//   AddSplashMessage(u"Loading calendars: ");
//   AppendSplashMessage(u"2 calendars loaded");    // one line
//   lines->SaveToFile("zelqo.txt");
//
// Thread rules: the thread that writes the lines (the GUI thread).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "framework/system/CString.h"
#include "remote/SplashLog.h"

namespace zelqo {

class TSplashLines : public Implements<TBaseInterfacedObject, ISplashLog> {
 public:
  void AddMessage(const CString& text) override;
  // Starts a line when there is none yet.
  void AppendMessage(const CString& text) override;

  int32_t Count() const noexcept { return static_cast<int32_t>(Lines_.size()); }
  const CString& Line(int32_t index) const { return Lines_.at(static_cast<size_t>(index)); }
  const std::vector<CString>& Lines() const noexcept { return Lines_; }

  // Replaces file by the lines in UTF-8, each ended by a line feed; line breaks inside a
  // line become one space each. IOException naming the file when it cannot be written.
  void SaveToFile(const std::filesystem::path& file) const;

  std::function<void()> OnChanged;

 private:
  void Changed() const;

  std::vector<CString> Lines_;
};

}  // namespace zelqo
