// A project's task rows as text for the modules' tests: each task's ID after one dot per
// level, in row order ("1 .2 ..3 4").
#pragma once

#include <string>

#include "data/IDataModel.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo::testing {

inline std::string TaskRows(const Ref<IProject>& project) {
  std::string text;
  Ref<IRowList> rows = Query<IDataModel>(project)->get_Rows();
  for (int32_t i = 0; i < rows->Count(); ++i) {
    Ref<IDataRow> row = rows->get_Row(i);
    if (!text.empty()) text += ' ';
    text += std::string(static_cast<size_t>(row->get_Level()), '.');
    text += std::to_string(Query<ITask>(row->get_Data().ToInterface())->get_ID().ToInt64());
  }
  return text;
}

}  // namespace zelqo::testing
