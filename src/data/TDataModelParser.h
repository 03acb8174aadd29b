// TDataModelParser: the expression parser of one model. Names in a string context are
// column values of the current row; range references (THIS, CHILDS, PARENT, PARENTS) give
// a column's values over the row, its subtree or its ancestors:
//   "min(childs(Start))" is the smallest Start of the whole subtree.
#pragma once

#include "data/IDataModel.h"
#include "data/Parser.h"

namespace zelqo {

class TDataModelParser : public Implements<TParser, IDataModelParser> {
 public:
  // Not counted: the model holds its parser.
  explicit TDataModelParser(IDataModel* dataModel);

  void set_Row(const Ref<IDataRow>& value) override { Row_ = value; }
  Ref<IDataRow> get_Row() override { return Row_; }
  IDataModel* get_DataModel() const { return DataModel_; }

  bool DoNoIdent(CalcTypeFlag ctype, const CString& S, CObject& Value) override;
  bool DoNoStrIdent(CalcTypeFlag ctype, const CString& S, CString& Value) override;
  void DoGetRangeValues(const CString& sRange, const CString& sVariable, const Ref<IList>& ParamList) override;
  double DoUserFunc(const CString& Func, const Ref<IList>& Parameters) override;
  void DoStrUserFunc(const CString& Func, const Ref<IList>& Parameters, CString& Value) override;

 protected:
  // A nested evaluation (a range value that is itself an expression) gets its own row; the
  // interrupted one gets its row back.
  CObject SaveHostContext() override;
  void RestoreHostContext(const CObject& context) override;

 private:
  IDataModel* DataModel_;  // not counted
  Ref<IDataRow> Row_;
};

}  // namespace zelqo
