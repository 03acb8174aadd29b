// The data object that travels with a drag of the system: a list of named items that
// in-process readers ask for by format name (IDataObjectEx), and platform media stored and
// handed out by FORMATETC (IDataObject). Both kinds share the one item list.
//
//   Ref<IDataObjectEx> data = MakeRef<DataObjectEx>(u"ganttbar", dragInfo);
//   Ref<IBaseInterface> info = data->GetData(u"ganttbar");    // dragInfo
//
// Lifetime: items and their data live as long as the object; stored media are released
// when their item goes. Thread rules: one thread at a time (the GUI thread during a drag).
#pragma once

#include "forms/ole/OleInterfaces.h"
#include "framework/collections/CArrayList.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

// A clipboard format: its number and name.
class DataFormat : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{CBDC7A55-7D7D-46DE-B209-690C8C8890BF}");

  virtual int32_t get_Id() = 0;
  virtual CString get_Name() = 0;

 protected:
  ~DataFormat() = default;
};

class CFormat : public Implements<TBaseInterfacedObject, DataFormat> {
 public:
  // Registers the name (AtomTable.h) for its number.
  explicit CFormat(const CString& name);
  // The name registered under id; empty for the predefined formats.
  explicit CFormat(int32_t id);

  int32_t get_Id() override { return Id_; }
  CString get_Name() override { return Name_; }

 private:
  int32_t Id_;
  CString Name_;
};

class IDataItem : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{D87B6CD4-4938-4068-8D31-C67375489AAC}");

  virtual Ref<IBaseInterface> get_Data() = 0;
  virtual CString get_Format() = 0;

 protected:
  ~IDataItem() = default;
};

class TDataItem : public Implements<TBaseInterfacedObject, IDataItem> {
 public:
  TDataItem(const CString& format, const Ref<IBaseInterface>& data) : Data_(data), Format_(format) {}

  Ref<IBaseInterface> get_Data() override { return Data_; }
  CString get_Format() override { return Format_; }

 private:
  Ref<IBaseInterface> Data_;
  CString Format_;
};

class IFormatEtcData : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{9BFB0F1B-4789-4FC0-A26B-4F333697A882}");

  virtual const FORMATETC& get_FormatEtc() = 0;
  virtual const STGMEDIUM& get_Medium() = 0;
  // Same clipboard format, target device, aspect and index, and a shared medium kind.
  virtual bool Matches(const FORMATETC& format) = 0;

 protected:
  ~IFormatEtcData() = default;
};

// A stored medium with its format; it owns the medium and releases it when it goes.
class TFormatEtcData : public Implements<TBaseInterfacedObject, IFormatEtcData> {
 public:
  TFormatEtcData(const FORMATETC& format, const STGMEDIUM& medium) : FormatEtc_(format), Medium_(medium) {}
  ~TFormatEtcData() override;

  const FORMATETC& get_FormatEtc() override { return FormatEtc_; }
  const STGMEDIUM& get_Medium() override { return Medium_; }
  bool Matches(const FORMATETC& format) override;

 private:
  FORMATETC FormatEtc_;
  STGMEDIUM Medium_;
};

// Shares its GUID with two project-model lists: holders keep its static type.
class IDataItemList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{4433A575-38B0-4465-9E2D-785699CDB1E0}");

  virtual Ref<IDataItem> get_Item_dataItem(int32_t index) = 0;
  virtual void set_Item_dataItem(int32_t index, const Ref<IDataItem>& value) = 0;

 protected:
  ~IDataItemList() = default;
};

class TDataItemList : public Implements<CArrayList, IDataItemList> {
 public:
  Ref<IDataItem> get_Item_dataItem(int32_t index) override;
  void set_Item_dataItem(int32_t index, const Ref<IDataItem>& value) override;
};

class IDataObjectEx : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{16D0B8D8-C091-43F0-B699-E7AFC2233217}");

  // The data of the first item of that format (exact, case-sensitive), or null.
  virtual Ref<IBaseInterface> GetData(const CString& format) = 0;
  virtual bool GetDataPresent(const CString& format) = 0;
  // Appends an item; an earlier item of the same format keeps answering GetData.
  virtual void SetData(const CString& format, const Ref<IBaseInterface>& data) = 0;

 protected:
  ~IDataObjectEx() = default;
};

class DataObjectEx : public Implements<TBaseInterfacedObject, IDataObjectEx, IDataObject> {
 public:
  DataObjectEx();
  DataObjectEx(const CString& format, const Ref<IBaseInterface>& data);

  // IDataObjectEx
  Ref<IBaseInterface> GetData(const CString& format) override;
  bool GetDataPresent(const CString& format) override;
  void SetData(const CString& format, const Ref<IBaseInterface>& data) override;

  // IDataObject
  HRESULT GetData(const FORMATETC& format, STGMEDIUM& medium) override;
  HRESULT GetDataHere(const FORMATETC& format, STGMEDIUM& medium) override;
  HRESULT QueryGetData(const FORMATETC& format) override;
  HRESULT GetCanonicalFormatEtc(const FORMATETC& format, FORMATETC& canonical) override;
  HRESULT SetData(const FORMATETC& format, STGMEDIUM& medium, bool release) override;
  HRESULT EnumFormatEtc(uint32_t direction, Ref<IInterface>& enumerator) override;
  HRESULT DAdvise(const FORMATETC& format, uint32_t advf, IInterface* sink, uint32_t& connection) override;
  HRESULT DUnadvise(uint32_t connection) override;
  HRESULT EnumDAdvise(Ref<IInterface>& enumerator) override;

  const Ref<IDataItemList>& get_DataItems() const noexcept { return DataItems_; }

 private:
  enum class CopyMode { Shared, Deep };
  // Copies source into copy by the medium's kind. A shared copy of memory, GDI or metafile
  // media is released through this object; any other copy owns what it holds, so it carries
  // no release interface (freeing it then frees the copy, never the source).
  HRESULT CopyMedium(const STGMEDIUM& source, STGMEDIUM& copy, CopyMode mode);
  // The first stored medium matching format, or null.
  Ref<IFormatEtcData> FindMedium(const FORMATETC& format, int32_t* index);

  Ref<IDataItemList> DataItems_;
};

}  // namespace zelqo
