// TField / TFieldDef: the persistent fields of a dataset and the definitions they are bound
// to. A field holds no value of its own: every read and write goes through its dataset's
// current record, as a CObject (null for an empty field).
//
//   auto* id = new TField(form, ftInteger);
//   id->SetFieldName(u"ID");
//   id->SetDataSet(dataset);          // the dataset frees the fields it still has
//   int32_t n = id->AsInteger();
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/system/CDateTime.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "platform/TComponent.h"

namespace zelqo {

class TDataSet;

enum TFieldType {
  ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
  ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic,
  ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString,
  ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, ftVariant,
  ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd, ftFixedWideChar, ftWideMemo
};

// The type's name as the platform spells it ("ftInteger").
CString FieldTypeName(TFieldType type);

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc };

class TField : public platform::TComponent {
 public:
  using TFieldNotifyEvent = std::function<void(TField* sender)>;
  // Fills text for the field; displayText tells a shown text from the text to edit.
  using TFieldGetTextEvent = std::function<void(TField* sender, CString& text, bool displayText)>;
  // Stores typed text (may raise EAbort to drop the edit silently).
  using TFieldSetTextEvent = std::function<void(TField* sender, const CString& text)>;

  TField(platform::TComponent* owner, TFieldType dataType);
  // Leaves its dataset.
  ~TField() override;

  TDataSet* DataSet() const noexcept { return DataSet_; }
  // Moves the field to the end of the other dataset's field list (null: to none).
  void SetDataSet(TDataSet* dataSet);

  TFieldType DataType() const noexcept { return DataType_; }
  const CString& FieldName() const noexcept { return FieldName_; }
  void SetFieldName(const CString& name) { FieldName_ = name; }
  TFieldKind FieldKind() const noexcept { return FieldKind_; }
  void SetFieldKind(TFieldKind kind) { FieldKind_ = kind; }
  bool Calculated() const noexcept { return FieldKind_ == fkCalculated || FieldKind_ == fkLookup; }
  // 1-based number of a bound data field; 0 for calculated and lookup fields.
  int32_t FieldNo() const noexcept { return FieldNo_; }
  // Position in the dataset's field list; setting it reorders the list.
  int32_t Index() const;
  void SetIndex(int32_t index);

  int32_t Size() const noexcept { return Size_; }
  void SetSize(int32_t size) { Size_ = size; }
  int32_t Precision() const noexcept { return Precision_; }
  void SetPrecision(int32_t value) { Precision_ = value; }
  bool ReadOnly() const noexcept { return ReadOnly_; }
  void SetReadOnly(bool value) { ReadOnly_ = value; }
  bool Required() const noexcept { return Required_; }
  void SetRequired(bool value) { Required_ = value; }
  bool Visible() const noexcept { return Visible_; }
  void SetVisible(bool value) { Visible_ = value; }
  // The label, or the field name when there is none.
  CString DisplayName() const;
  const CString& DisplayLabel() const noexcept { return DisplayLabel_; }
  void SetDisplayLabel(const CString& value) { DisplayLabel_ = value; }
  // Kept for the controls that format the field (numeric and date-time fields).
  const CString& DisplayFormat() const noexcept { return DisplayFormat_; }
  void SetDisplayFormat(const CString& value) { DisplayFormat_ = value; }
  bool IsBlob() const noexcept;

  // Lookup fields: the value of LookupResultField in LookupDataSet where LookupKeyFields
  // equal this dataset's KeyFields (names separated by ';').
  TDataSet* LookupDataSet() const noexcept { return LookupDataSet_; }
  void SetLookupDataSet(TDataSet* value) { LookupDataSet_ = value; }
  const CString& KeyFields() const noexcept { return KeyFields_; }
  void SetKeyFields(const CString& value) { KeyFields_ = value; }
  const CString& LookupKeyFields() const noexcept { return LookupKeyFields_; }
  void SetLookupKeyFields(const CString& value) { LookupKeyFields_ = value; }
  const CString& LookupResultField() const noexcept { return LookupResultField_; }
  void SetLookupResultField(const CString& value) { LookupResultField_ = value; }

  // The value in the dataset's current record for its state; null without one.
  CObject Value() const;
  // Converts to the field's type (see TDataSet::SetFieldData) and stores.
  void SetValue(const CObject& value);
  // The value before the current edit.
  CObject OldValue() const;
  bool IsNull() const { return Value().IsNull(); }
  void Clear() { SetValue(CObject()); }

  // Conversions of the value; null gives the empty text, 0, False.
  CString AsString() const;
  void SetAsString(const CString& value) { SetValue(CObject(value)); }
  int32_t AsInteger() const;
  void SetAsInteger(int32_t value) { SetValue(CObject(value)); }
  int64_t AsLargeInt() const;
  bool AsBoolean() const;
  void SetAsBoolean(bool value) { SetValue(CObject(value)); }
  double AsFloat() const;
  void SetAsFloat(double value) { SetValue(CObject(value)); }
  CDateTime AsDateTime() const;
  void SetAsDateTime(const CDateTime& value) { SetValue(value.ToCObject()); }

  // The texts shown and edited: through OnGetText when it is set, else the value's text.
  CString DisplayText() const { return GetText(true); }
  CString Text() const { return GetText(false); }
  // Through OnSetText when it is set, else as the value's text.
  void SetText(const CString& text);

  // Raised before a value is stored (may throw to refuse it; the field's value is then the one
  // to be stored) and after it changed.
  TFieldNotifyEvent OnValidate;
  TFieldNotifyEvent OnChange;
  TFieldGetTextEvent OnGetText;
  TFieldSetTextEvent OnSetText;

  // Called by the dataset with the value about to be stored, which Value() answers meanwhile.
  void Validate(const CObject& value);
  void Changed() { if (OnChange) OnChange(this); }

 private:
  friend class TDataSet;

  CString GetText(bool displayText) const;

  TDataSet* DataSet_ = nullptr;
  // The value OnValidate judges, while it runs.
  const CObject* Validating_ = nullptr;
  TFieldType DataType_;
  TFieldKind FieldKind_ = fkData;
  int32_t FieldNo_ = 0;
  int32_t Size_ = 0;
  int32_t Precision_ = 0;
  bool ReadOnly_ = false;
  bool Required_ = false;
  bool Visible_ = true;
  CString FieldName_;
  CString DisplayLabel_;
  CString DisplayFormat_;
  TDataSet* LookupDataSet_ = nullptr;
  CString KeyFields_;
  CString LookupKeyFields_;
  CString LookupResultField_;
};

// The description of one field the cursor delivers.
struct TFieldDef {
  CString Name;
  TFieldType DataType = ftUnknown;
  int32_t Size = 0;
  int32_t Precision = 0;
  bool Required = false;
  bool ReadOnly = false;
  int32_t FieldNo = 0;
};

}  // namespace zelqo
