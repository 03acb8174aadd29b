/*
 * Supplies an expression parser with cell values from a hierarchical data model. Row_ must be set
 * before evaluation; the callbacks then find a column by name and read it for that row, or for the
 * rows a range word selects. Reading goes through the model's GetFieldValue, which can start a
 * nested evaluation that changes Row_, so the row is saved and restored around it.
 */
#include "data/TDataModelParser.h"

#include "data/internal/InterfaceOf.h"
#include "framework/system/Exception.h"

namespace zelqo {

namespace {

// Being noreturn lets the bool and double overrides below end without a return value.
[[noreturn]] void NotImplemented() { throw Exception(CString(u"Not implemented")); }

}  // namespace

TDataModelParser::TDataModelParser(IDataModel* dataModel) : DataModel_(dataModel) { set_CaseSensitive(false); }

bool TDataModelParser::DoNoIdent(CalcTypeFlag, const CString&, CObject&) { NotImplemented(); }

double TDataModelParser::DoUserFunc(const CString&, const Ref<IList>&) { NotImplemented(); }

void TDataModelParser::DoStrUserFunc(const CString&, const Ref<IList>&, CString&) { NotImplemented(); }

// An unknown column name counts as handled too: it yields empty text and true, not an error.
bool TDataModelParser::DoNoStrIdent(CalcTypeFlag, const CString& S, CString& Value) {
  Ref<IDataModelColumn> column = DataModel_->get_Columns()->FindColumn(S);
  // The text of a null value is empty.
  const CObject value = column ? DataModel_->GetFieldValue(column.get(), Row_.get()) : CObject();
  Value = value.IsNull() ? CString::Empty() : value.ToString();
  return true;
}

void TDataModelParser::DoGetRangeValues(const CString& sRange, const CString& sVariable, const Ref<IList>& ParamList) {
  TParser::DoGetRangeValues(sRange, sVariable, ParamList);
  Ref<IDataModelColumn> column = DataModel_->get_Columns()->FindColumn(sVariable);
  // The row is held across the calls: nested evaluations change Row_.
  const Ref<IDataRow> row = Row_;
  // Adds exactly one entry per row, null for an unknown column, so positions in ParamList match
  // the rows visited. A database null becomes a plain null.
  auto append = [&](IDataRow* r) {
    CObject value = column ? DataModel_->GetFieldValue(column.get(), r) : CObject();
    if (value.GetKind() == System_DBNull) value = CObject();
    ParamList->Add(value);
  };
  const std::u16string_view range = sRange.View();
  // The comparison is exact, so the range word must arrive in upper case.
  if (range == u"THIS") {
    append(row.get());
  } else if (range == u"CHILDS") {
    Ref<IRowList> children = DataModel_->Children(row.get());
    const int32_t count = children->Count();
    for (int32_t i = 0; i < count; ++i) append(children->get_Row(i).get());
  } else if (range == u"PARENT") {
    append(DataModel_->Parent(row.get()).get());
  } else if (range == u"PARENTS") {
    // Nearest ancestor first, the row itself excluded: for C under B under A, the values are B's,
    // then A's.
    for (Ref<IDataRow> parent = DataModel_->Parent(row.get()); parent; parent = DataModel_->Parent(parent.get()))
      append(parent.get());
  }
}

// Row_ is the only member to save, since DataModel_ stays fixed after construction.
CObject TDataModelParser::SaveHostContext() { return Row_ ? CObject(Row_) : CObject(); }

void TDataModelParser::RestoreHostContext(const CObject& context) { Row_ = internal::InterfaceOf<IDataRow>(context); }

}  // namespace zelqo
