// The tree's side of an in-place edit, for tests of the editors: it records what the editor
// reports ("Ended", "Cancelled", "Parse") with the edit box's text at each end, answers
// ParseValue through a callback, and drops the editor it was given (as the tree drops it) when
// the edit ends or is cancelled.
#pragma once

#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

#include "grid/TreeIntf.h"

namespace zelqo::testing {

class TestCellEditorSink : public Implements<TBaseInterfacedObject, ICellEditorSink> {
 public:
  std::vector<std::string> Log;
  // The edit box's text when each end or cancel was reported.
  std::vector<QString> TextsAtEnd;
  // Answers ParseValue; accepts unchanged when empty.
  std::function<bool(CObject&)> Parse;
  // The test's reference to the editor, released at the end of the edit; not counted here.
  Ref<ICellEditor>* Holder = nullptr;

  void EditorCancelled(const Ref<ICellEditor>& editor) override { Finished("Cancelled", editor); }
  void EditorEnded(const Ref<ICellEditor>& editor) override { Finished("Ended", editor); }
  void Reserved1() override {}
  void Reserved2() override {}
  bool ParseValue(const Ref<ICellEditor>&, CObject& value) override {
    Log.push_back("Parse");
    return Parse ? Parse(value) : true;
  }

  int Count(const std::string& entry) const {
    int n = 0;
    for (const std::string& e : Log) n += e == entry;
    return n;
  }

 private:
  void Finished(const char* what, const Ref<ICellEditor>& editor) {
    Log.push_back(what);
    auto* edit = qobject_cast<QLineEdit*>(editor->get_EditControl());
    TextsAtEnd.push_back(edit ? edit->text() : QString());
    if (Holder) *Holder = nullptr;
  }
};

}  // namespace zelqo::testing
