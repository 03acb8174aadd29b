// The data-transfer interfaces of the platform as our own: the data object, the drop target
// and the drop source. Methods answer the platform's result codes (OleTypes.h) and never
// raise.
#pragma once

#include <cstdint>

#include "forms/ole/OleTypes.h"

namespace zelqo {

class IDataObject : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{0000010E-0000-0000-C000-000000000046}");

  // On S_OK the caller owns medium and frees it with ReleaseStgMedium.
  virtual HRESULT GetData(const FORMATETC& format, STGMEDIUM& medium) = 0;
  virtual HRESULT GetDataHere(const FORMATETC& format, STGMEDIUM& medium) = 0;
  virtual HRESULT QueryGetData(const FORMATETC& format) = 0;
  virtual HRESULT GetCanonicalFormatEtc(const FORMATETC& format, FORMATETC& canonical) = 0;
  // With release the object takes medium over; without, it keeps a copy and the caller
  // still owns medium.
  virtual HRESULT SetData(const FORMATETC& format, STGMEDIUM& medium, bool release) = 0;
  virtual HRESULT EnumFormatEtc(uint32_t direction, Ref<IInterface>& enumerator) = 0;
  virtual HRESULT DAdvise(const FORMATETC& format, uint32_t advf, IInterface* sink, uint32_t& connection) = 0;
  virtual HRESULT DUnadvise(uint32_t connection) = 0;
  virtual HRESULT EnumDAdvise(Ref<IInterface>& enumerator) = 0;

 protected:
  ~IDataObject() = default;
};

// Drop effects (DROPEFFECT) and key-state bits (MK_*) of the drag protocol.
enum : uint32_t {
  DROPEFFECT_NONE = 0,
  DROPEFFECT_COPY = 1,
  DROPEFFECT_MOVE = 2,
  DROPEFFECT_LINK = 4,
  DROPEFFECT_SCROLL = 0x80000000u,
};
enum : uint32_t {
  MK_LBUTTON = 1,
  MK_RBUTTON = 2,
  MK_SHIFT = 4,
  MK_CONTROL = 8,
  MK_MBUTTON = 0x10,
  MK_ALT = 0x20,
};

class IDropTarget : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{00000122-0000-0000-C000-000000000046}");

  // point is in screen coordinates; effect holds the allowed effects on entry and the
  // target's answer on return.
  virtual HRESULT DragEnter(IDataObject* data, uint32_t keyState, POINTL point, uint32_t& effect) = 0;
  virtual HRESULT DragOver(uint32_t keyState, POINTL point, uint32_t& effect) = 0;
  virtual HRESULT DragLeave() = 0;
  virtual HRESULT Drop(IDataObject* data, uint32_t keyState, POINTL point, uint32_t& effect) = 0;

 protected:
  ~IDropTarget() = default;
};

class IDropSource : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{00000121-0000-0000-C000-000000000046}");

  virtual HRESULT QueryContinueDrag(bool escapePressed, uint32_t keyState) = 0;
  virtual HRESULT GiveFeedback(uint32_t effect) = 0;

 protected:
  ~IDropSource() = default;
};

}  // namespace zelqo
