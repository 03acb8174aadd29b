/*
 * Keeps one list of items, each a format name with data, that two families of methods share. The
 * named methods store and find interfaces by format name. The platform methods wrap a medium in a
 * TFormatEtcData, store it as an item under one fixed name, and find it again by asking each
 * item's data for that wrapper. A stored medium belongs to its wrapper, while one handed out may
 * share the handle and then holds a reference to this object.
 */
#include "forms/ole/DataObjectEx.h"

#include <cstring>
#include <exception>

#include "forms/AtomTable.h"
#include "framework/system/CObject.h"

namespace zelqo {

namespace {

const char16_t* const FormatEtcItemName = u"IFormatEtcData";

// The null state is compared besides the text, so a null name does not match an empty one.
bool SameFormat(const CString& a, const CString& b) { return a.IsNull() == b.IsNull() && a.View() == b.View(); }

}  // namespace

// The two constructors are opposites: this one registers the name to get its id, the next looks up
// the name registered for an id.
CFormat::CFormat(const CString& name)
    : Id_(static_cast<int32_t>(RegisterClipboardFormat(name.View()))), Name_(name) {}

CFormat::CFormat(int32_t id) : Id_(id), Name_(CString(RegisteredAtomName(static_cast<uint32_t>(id)))) {}

// The wrapper owns its medium, so the medium is released when the last reference to the wrapper
// goes.
TFormatEtcData::~TFormatEtcData() { ReleaseStgMedium(Medium_); }

// The medium type is a set of bits, so one common bit is enough, while the other fields must be
// equal. A held TYMED_HGLOBAL (1) matches a request for 5, global memory or stream.
bool TFormatEtcData::Matches(const FORMATETC& format) {
  return FormatEtc_.cfFormat == format.cfFormat && FormatEtc_.ptd == format.ptd &&
         FormatEtc_.dwAspect == format.dwAspect && FormatEtc_.lindex == format.lindex &&
         (FormatEtc_.tymed & format.tymed) != 0;
}

Ref<IDataItem> TDataItemList::get_Item_dataItem(int32_t index) {
  return Query<IDataItem>(get_Item(index).ToInterface());
}

void TDataItemList::set_Item_dataItem(int32_t index, const Ref<IDataItem>& value) { set_Item(index, CObject(value)); }

DataObjectEx::DataObjectEx() : DataItems_(MakeRef<TDataItemList>()) {}

DataObjectEx::DataObjectEx(const CString& format, const Ref<IBaseInterface>& data) : DataObjectEx() {
  SetData(format, data);
}

Ref<IBaseInterface> DataObjectEx::GetData(const CString& format) {
  for (int32_t i = 0, n = DataItems_->Count(); i < n; ++i) {
    Ref<IDataItem> item = DataItems_->get_Item_dataItem(i);
    if (SameFormat(item->get_Format(), format)) return item->get_Data();
  }
  return nullptr;
}

bool DataObjectEx::GetDataPresent(const CString& format) {
  for (int32_t i = 0, n = DataItems_->Count(); i < n; ++i)
    if (SameFormat(DataItems_->get_Item_dataItem(i)->get_Format(), format)) return true;
  return false;
}

// Appends without looking for the same name. Wrapped mediums all share one name, so replacing by
// name would throw out the other clipboard formats.
void DataObjectEx::SetData(const CString& format, const Ref<IBaseInterface>& data) {
  DataItems_->Add(CObject(Ref<IDataItem>(MakeRef<TDataItem>(format, data))));
}

Ref<IFormatEtcData> DataObjectEx::FindMedium(const FORMATETC& format, int32_t* index) {
  for (int32_t i = 0, n = DataItems_->Count(); i < n; ++i) {
    // Data stored by name need not be a wrapper; the query then gives null and the item is passed
    // over.
    Ref<IFormatEtcData> stored = Query<IFormatEtcData>(DataItems_->get_Item_dataItem(i)->get_Data());
    if (stored && stored->Matches(format)) {
      if (index) *index = i;
      return stored;
    }
  }
  return nullptr;
}

HRESULT DataObjectEx::GetData(const FORMATETC& format, STGMEDIUM& medium) {
  try {
    // Emptied first, so a caller holds no stale handle when the request fails.
    medium = STGMEDIUM{};
    HRESULT result = QueryGetData(format);
    if (result != ole::S_OK) return result;
    Ref<IFormatEtcData> stored = FindMedium(format, nullptr);
    // Still needed after the query succeeded: FindMedium also compares ptd, which QueryGetData
    // does not look at.
    if (!stored) return ole::DV_E_FORMATETC;
    return CopyMedium(stored->get_Medium(), medium, CopyMode::Shared);
  } catch (const std::exception&) {
    return ole::E_FAIL;
  }
}

HRESULT DataObjectEx::GetDataHere(const FORMATETC&, STGMEDIUM&) { return ole::E_NOTIMPL; }

HRESULT DataObjectEx::QueryGetData(const FORMATETC& format) {
  // Tells how far the last item of the requested clipboard format got. Each error is set before
  // its test, so leaving the round keeps the right one. If one item fails on the aspect and a
  // later one on the medium type, the answer is DV_E_TYMED; with no item of that format it stays
  // DV_E_CLIPFORMAT.
  HRESULT result = ole::DV_E_CLIPFORMAT;
  for (int32_t i = 0, n = DataItems_->Count(); i < n; ++i) {
    Ref<IFormatEtcData> stored = Query<IFormatEtcData>(DataItems_->get_Item_dataItem(i)->get_Data());
    if (!stored) continue;
    const FORMATETC& held = stored->get_FormatEtc();
    if (held.cfFormat != format.cfFormat) continue;
    result = ole::DV_E_TYMED;
    if ((held.tymed & format.tymed) == 0) continue;
    result = ole::DV_E_DVASPECT;
    if (held.dwAspect != format.dwAspect) continue;
    if (held.lindex == format.lindex) return ole::S_OK;
    result = ole::DV_E_LINDEX;
  }
  return result;
}

HRESULT DataObjectEx::GetCanonicalFormatEtc(const FORMATETC&, FORMATETC&) { return ole::DATA_S_SAMEFORMATETC; }

HRESULT DataObjectEx::SetData(const FORMATETC& format, STGMEDIUM& medium, bool release) {
  try {
    STGMEDIUM stored{};
    // Converted through IDataObject as in CopyMedium, so that a medium handed out by this object
    // is recognised by its pUnkForRelease.
    IInterface* self = static_cast<IDataObject*>(this);
    if (release && medium.pUnkForRelease != self) {
      // Ownership passes to the item: the handle is taken over as it is, and the caller must not
      // release it.
      stored = medium;
    } else {
      // A medium released through this object shares another item's handle: it is copied,
      // so no item holds a reference to the object itself (a cycle) or frees a handle twice.
      HRESULT copied = CopyMedium(medium, stored, CopyMode::Deep);
      // On failure nothing has been stored or removed, and the medium is still the caller's.
      if (copied != ole::S_OK) return copied;
      if (release) ReleaseStgMedium(medium);
    }
    int32_t index = -1;
    // Removed only once the new medium is in hand, so a failed copy keeps the old item. Left in
    // place, the old one would be found first.
    if (FindMedium(format, &index)) DataItems_->RemoveAt(index);  // its medium goes with it
    Ref<IBaseInterface> data = MakeRef<TFormatEtcData>(format, stored);
    SetData(CString(FormatEtcItemName), data);
    return ole::S_OK;
  } catch (const std::exception&) {
    return ole::E_FAIL;
  }
}

HRESULT DataObjectEx::EnumFormatEtc(uint32_t, Ref<IInterface>& enumerator) {
  enumerator = nullptr;
  return ole::E_NOTIMPL;
}

HRESULT DataObjectEx::DAdvise(const FORMATETC&, uint32_t, IInterface*, uint32_t&) { return ole::E_NOTIMPL; }

HRESULT DataObjectEx::DUnadvise(uint32_t) { return ole::E_NOTIMPL; }

HRESULT DataObjectEx::EnumDAdvise(Ref<IInterface>& enumerator) {
  enumerator = nullptr;
  return ole::E_NOTIMPL;
}

// Builds the result in a local and assigns it last, so a failure leaves copy untouched. The mode
// matters for handles: Shared lends the same one, Deep duplicates global memory. File names are
// duplicated in both modes, and streams and storages gain a reference.
HRESULT DataObjectEx::CopyMedium(const STGMEDIUM& source, STGMEDIUM& copy, CopyMode mode) {
  STGMEDIUM result{};
  result.tymed = source.tymed;
  switch (source.tymed) {
    case TYMED_HGLOBAL:
      if (mode == CopyMode::Shared) {
        result.hGlobal = source.hGlobal;
        result.pUnkForRelease = static_cast<IDataObject*>(this);
      } else {
        size_t size = GlobalSize(source.hGlobal);
        result.hGlobal = GlobalAlloc(GMEM_ZEROINIT, size);
        if (!result.hGlobal) return ole::E_OUTOFMEMORY;
        if (size) std::memcpy(GlobalLock(result.hGlobal), GlobalLock(source.hGlobal), size);
      }
      break;
    case TYMED_FILE: {
      // The length leaves out the terminator, so a name of 3 characters takes (3 + 1) * 2 = 8
      // bytes. A null name becomes an empty string.
      size_t length = source.lpszFileName ? std::char_traits<char16_t>::length(source.lpszFileName) : 0;
      result.lpszFileName = static_cast<char16_t*>(CoTaskMemAlloc((length + 1) * sizeof(char16_t)));
      if (!result.lpszFileName) return ole::E_OUTOFMEMORY;
      if (length) std::memcpy(result.lpszFileName, source.lpszFileName, length * sizeof(char16_t));
      result.lpszFileName[length] = 0;
      break;
    }
    case TYMED_ISTREAM:
      result.pstm = source.pstm;
      if (result.pstm) result.pstm->_AddRef();
      break;
    case TYMED_ISTORAGE:
      result.pstg = source.pstg;
      if (result.pstg) result.pstg->_AddRef();
      break;
    case TYMED_GDI:
    case TYMED_MFPICT:
    case TYMED_ENHMF:
      // Handles of these kinds are only lent, not duplicated, so a deep copy is refused.
      if (mode == CopyMode::Deep) return ole::DV_E_TYMED;
      result.handle = source.handle;
      result.pUnkForRelease = static_cast<IDataObject*>(this);
      break;
    default:
      return ole::DV_E_TYMED;
  }
  // Keeps this object alive until the receiver releases the medium, which gives the reference
  // back.
  if (result.pUnkForRelease) result.pUnkForRelease->_AddRef();
  copy = result;
  return ole::S_OK;
}

}  // namespace zelqo
