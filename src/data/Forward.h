// Forward declarations of the data layer's main types, so headers include less.
#pragma once

namespace zelqo {

// These names are enough for pointers and references. Deriving from a class, calling its methods
// or releasing a Ref to it needs the full header, usually included in the .cpp.
class ECalculate;
class GenericMath;
class IParser;
class IFormulaParser;
class TParser;
class IFormula;
class IFormulaList;
class INamedVar;
class INamedStrVar;
class INamedVarList;
class INamedStrVarList;
class IEvalResult;
class IEvalResultList;
class IFunctionLists;
// Keep the keyword in step with the definition: some compilers encode class and struct differently
// in linker names.
struct TContext;
class IDataRow;
class IDataRowView;
class IRowProperties;
class IColumnMap;
class IDataModelColumn;
class IDataModelColumnCollection;
class IRowList;
class IViewRowList;
class IDataModelCurrencyManager;
class IDataModelFactory;
class IDataModelParser;
class IDataModel;
class IDataModelView;
class TDataRow;
class RowList;
class TDataModel;
class TColumnMap;
class DataModelColumn;
class DataModelColumnCollection;
class TDataModelView;
class TDataSet;
class TField;
class TDataSource;
class TDataLink;
class TMasterDataLink;
class TCustomVirtualDataset;
class TVirtualDataset;
class TVirtualMasterDataLink;
class TZelqoBlobStream;
class TCustomVirtualDatasetDataModel;
class TVirtualDatasetDataModel;
class TVirtualDataModelMediator;
class TDataModelViewDataset;
class TDataModelViewComponent;
class TListDataset;
class TRowProperties;
class TDataRowView;
class DataModelCurrencyManager;
class DataModelFactory;
class TDataModelParser;
// A catch clause needs the complete type, even by reference, so handlers must include
// data/EDataModelException.h.
class EDataModelException;

}  // namespace zelqo
