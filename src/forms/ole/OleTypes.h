// The records and memory rules of the platform's data transfer, as our own types: result
// codes, FORMATETC, STGMEDIUM, global memory blocks, task memory for file names, the
// counted stream and storage interfaces, and ReleaseStgMedium.
//
//   STGMEDIUM medium;
//   medium.tymed = TYMED_HGLOBAL;
//   medium.hGlobal = GlobalAlloc(GMEM_ZEROINIT, 16);
//   ...
//   ReleaseStgMedium(medium);   // frees the block (no release interface set)
//
// Global blocks are counted (LiveGlobalBlocks) so tests can see one freed. GDI objects and
// metafiles have no counterpart here: such media carry an opaque handle that nothing frees.
//
// Thread rules: the block counter is atomic; everything else belongs to the caller.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/system/Ref.h"

namespace zelqo {

using HRESULT = int32_t;

// The platform's published result codes.
namespace ole {
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
inline constexpr HRESULT DV_E_DVTARGETDEVICE = static_cast<HRESULT>(0x80040065u);
inline constexpr HRESULT DV_E_STGMEDIUM = static_cast<HRESULT>(0x80040066u);
inline constexpr HRESULT DV_E_STATDATA = static_cast<HRESULT>(0x80040067u);
inline constexpr HRESULT DV_E_LINDEX = static_cast<HRESULT>(0x80040068u);
inline constexpr HRESULT DV_E_TYMED = static_cast<HRESULT>(0x80040069u);
inline constexpr HRESULT DV_E_CLIPFORMAT = static_cast<HRESULT>(0x8004006Au);
inline constexpr HRESULT DV_E_DVASPECT = static_cast<HRESULT>(0x8004006Bu);
inline constexpr HRESULT DATA_S_SAMEFORMATETC = 0x40130;
inline constexpr HRESULT DRAGDROP_S_DROP = 0x40100;
inline constexpr HRESULT DRAGDROP_S_CANCEL = 0x40101;
inline constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = 0x40102;
}  // namespace ole

// Storage-medium kinds (TYMED).
enum : uint32_t {
  TYMED_NULL = 0,
  TYMED_HGLOBAL = 1,
  TYMED_FILE = 2,
  TYMED_ISTREAM = 4,
  TYMED_ISTORAGE = 8,
  TYMED_GDI = 16,
  TYMED_MFPICT = 32,
  TYMED_ENHMF = 64,
};

// Aspects (DVASPECT).
enum : uint32_t { DVASPECT_CONTENT = 1, DVASPECT_THUMBNAIL = 2, DVASPECT_ICON = 4, DVASPECT_DOCPRINT = 8 };

// A block of global memory: its bytes and size. Made only by GlobalAlloc.
struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

inline constexpr uint32_t GMEM_ZEROINIT = 0x40;

// A new block of size bytes (zeroed: every block here starts zeroed), or null when memory
// runs out.
HGLOBAL GlobalAlloc(uint32_t flags, size_t size) noexcept;
// Frees the block; null is ignored. Answers null, as the platform does on success.
HGLOBAL GlobalFree(HGLOBAL block) noexcept;
size_t GlobalSize(HGLOBAL block) noexcept;
// The block's bytes (no locking is needed here; the pair keeps callers' shape).
void* GlobalLock(HGLOBAL block) noexcept;
void GlobalUnlock(HGLOBAL block) noexcept;
// Blocks allocated and not yet freed in this process.
int64_t LiveGlobalBlocks() noexcept;

// Task memory, for file names in media.
void* CoTaskMemAlloc(size_t size) noexcept;
void CoTaskMemFree(void* p) noexcept;

// A stream and a storage as media carry them: counted interfaces, nothing more is asked
// of them here.
class IStream : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{0000000C-0000-0000-C000-000000000046}");

 protected:
  ~IStream() = default;
};

class IStorage : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{0000000B-0000-0000-C000-000000000046}");

 protected:
  ~IStorage() = default;
};

// Describes a format: clipboard format, target device (compared by address, never owned),
// aspect, index and the accepted medium kinds.
struct FORMATETC {
  uint16_t cfFormat = 0;
  void* ptd = nullptr;
  uint32_t dwAspect = DVASPECT_CONTENT;
  int32_t lindex = -1;
  uint32_t tymed = TYMED_NULL;
};

// A storage medium: its kind, the handle of that kind, and the release interface. The
// handle is the member of the kind; pUnkForRelease holds one counted reference when set.
// Plain data: copying it copies the handles, never the references (ReleaseStgMedium once).
struct STGMEDIUM {
  uint32_t tymed = TYMED_NULL;
  HGLOBAL hGlobal = nullptr;
  char16_t* lpszFileName = nullptr;
  IStream* pstm = nullptr;
  IStorage* pstg = nullptr;
  void* handle = nullptr;  // GDI object, metafile picture or enhanced metafile
  IInterface* pUnkForRelease = nullptr;
};

// A screen point as drop targets receive it.
struct POINTL {
  int32_t x = 0;
  int32_t y = 0;
};

// The platform's rule: a set release interface is released and the medium left alone;
// otherwise the medium is freed by its kind (global block, file name, stream, storage; the
// opaque GDI and metafile handles own nothing). The medium is emptied.
void ReleaseStgMedium(STGMEDIUM& medium) noexcept;

}  // namespace zelqo
