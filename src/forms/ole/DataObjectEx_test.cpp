/*
 * Exercises the drag data object through both of its faces: named items looked up by text, and
 * platform media stored and fetched by FORMATETC. A typical case stores a medium, fetches it back,
 * releases what it received and then checks contents, reference counts and the number of live
 * global blocks. That block counter is shared by the whole process, so tests record it first and
 * compare differences. Ownership follows the release flag of SetData: with true the object takes
 * the medium, with false the test still owns it.
 */
#include "forms/ole/DataObjectEx.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zelqo {
namespace {

// A memory format as the shell registers them, read by content with index -1.
FORMATETC MemoryFormat(uint16_t clipboardFormat = 0xC100) {
  FORMATETC f;
  f.cfFormat = clipboardFormat;
  f.dwAspect = DVASPECT_CONTENT;
  f.lindex = -1;
  f.tymed = TYMED_HGLOBAL;
  return f;
}

// The size includes the terminating zero, so "abc" takes 4 bytes and Text can read it as a C
// string. No release interface is set, so ReleaseStgMedium frees the block itself.
STGMEDIUM MemoryMedium(const char* text) {
  STGMEDIUM m;
  m.tymed = TYMED_HGLOBAL;
  size_t size = std::strlen(text) + 1;
  m.hGlobal = GlobalAlloc(GMEM_ZEROINIT, size);
  std::memcpy(GlobalLock(m.hGlobal), text, size);
  return m;
}

// Borrows the block's bytes: the pointer is valid only until the block is freed.
const char* Text(const STGMEDIUM& m) { return static_cast<const char*>(GlobalLock(m.hGlobal)); }

TEST(DataObjectEx, NamedItemsAnswerTheFirstItemOfTheExactName) {
  // The two items serve only as distinct objects whose addresses can be compared.
  Ref<IBaseInterface> info = MakeRef<TDataItem>(CString(u"x"), nullptr);
  Ref<IBaseInterface> later = MakeRef<TDataItem>(CString(u"y"), nullptr);
  Ref<DataObjectEx> data = MakeRef<DataObjectEx>(CString(u"ganttbar"), info);
  data->SetData(CString(u"ganttbar"), later);

  EXPECT_EQ(data->GetData(CString(u"ganttbar")).get(), info.get());
  EXPECT_EQ(data->GetData(CString(u"GanttBar")), nullptr);
  EXPECT_TRUE(data->GetDataPresent(CString(u"ganttbar")));
  EXPECT_FALSE(data->GetDataPresent(CString(u"GANTTBAR")));
  EXPECT_EQ(data->get_DataItems()->Count(), 2);
}

TEST(DataObjectEx, QueryGetDataNamesHowCloseTheNearestMediumCame) {
  FORMATETC held = MemoryFormat();
  // Each failing row changes one field of the held format, so the expected code can come from that
  // field alone.
  struct Case {
    const char* what;
    FORMATETC asked;
    HRESULT expected;
  } cases[] = {
      {"same format", held, ole::S_OK},
      {"other clipboard format", MemoryFormat(0xC101), ole::DV_E_CLIPFORMAT},
      {"other medium kind", [&] { auto f = held; f.tymed = TYMED_ISTREAM; return f; }(), ole::DV_E_TYMED},
      {"other aspect", [&] { auto f = held; f.dwAspect = DVASPECT_ICON; return f; }(), ole::DV_E_DVASPECT},
      {"other index", [&] { auto f = held; f.lindex = 3; return f; }(), ole::DV_E_LINDEX},
  };
  Ref<DataObjectEx> data = MakeRef<DataObjectEx>();
  STGMEDIUM m = MemoryMedium("abc");
  // Release is true, so the object now owns the block and m must not be released here.
  ASSERT_EQ(data->SetData(held, m, true), ole::S_OK);
  for (const Case& c : cases) EXPECT_EQ(data->QueryGetData(c.asked), c.expected) << c.what;
}

TEST(DataObjectEx, OnlyNamedItemsAnswerClipFormat) {
  Ref<DataObjectEx> data = MakeRef<DataObjectEx>(CString(u"ganttbar"), MakeRef<TDataItem>(CString(u"x"), nullptr));
  EXPECT_EQ(data->QueryGetData(MemoryFormat()), ole::DV_E_CLIPFORMAT);
  STGMEDIUM out;
  EXPECT_EQ(data->GetData(MemoryFormat(), out), ole::DV_E_CLIPFORMAT);
}

TEST(DataObjectEx, SetDataWithoutReleaseKeepsACopyThatGetDataSharesThroughTheObject) {
  const int64_t before = LiveGlobalBlocks();
  Ref<DataObjectEx> data = MakeRef<DataObjectEx>();
  STGMEDIUM mine = MemoryMedium("hello");
  ASSERT_EQ(data->SetData(MemoryFormat(), mine, false), ole::S_OK);
  ReleaseStgMedium(mine);  // the caller's block goes; the copy must stay readable
  EXPECT_EQ(LiveGlobalBlocks(), before + 1);

  STGMEDIUM out;
  ASSERT_EQ(data->GetData(MemoryFormat(), out), ole::S_OK);
  EXPECT_STREQ(Text(out), "hello");
  // With this pointer set, ReleaseStgMedium calls _Release on the object instead of freeing the
  // block.
  EXPECT_EQ(out.pUnkForRelease, static_cast<IInterface*>(static_cast<IDataObject*>(data.get())));
  EXPECT_EQ(data->GetRefCount(), 2);  // the shared medium holds the object
  ReleaseStgMedium(out);
  EXPECT_EQ(data->GetRefCount(), 1);
  EXPECT_EQ(LiveGlobalBlocks(), before + 1);  // releasing a shared medium frees no block
  // Drops the last reference; the stored medium goes with its item and its block is freed.
  data = nullptr;
  EXPECT_EQ(LiveGlobalBlocks(), before);
}

TEST(DataObjectEx, SetDataTwiceWithOneFormatKeepsTheSecondAndReleasesTheFirst) {
  const int64_t before = LiveGlobalBlocks();
  Ref<DataObjectEx> data = MakeRef<DataObjectEx>();
  STGMEDIUM first = MemoryMedium("first");
  STGMEDIUM second = MemoryMedium("second");
  ASSERT_EQ(data->SetData(MemoryFormat(), first, true), ole::S_OK);
  ASSERT_EQ(data->SetData(MemoryFormat(), second, true), ole::S_OK);

  // Media replace an earlier entry of the same format, whereas named items are appended.
  EXPECT_EQ(data->get_DataItems()->Count(), 1);
  EXPECT_EQ(LiveGlobalBlocks(), before + 1);
  STGMEDIUM out;
  ASSERT_EQ(data->GetData(MemoryFormat(), out), ole::S_OK);
  EXPECT_STREQ(Text(out), "second");
  ReleaseStgMedium(out);
}

TEST(DataObjectEx, AMediumReleasedThroughTheObjectIsStoredWithoutThatReference) {
  // LeakSanitizer fails this test if the object ends up holding itself.
  const int64_t before = LiveGlobalBlocks();
  for (bool release : {false, true}) {
    Ref<DataObjectEx> data = MakeRef<DataObjectEx>();
    STGMEDIUM m = MemoryMedium("loop");
    ASSERT_EQ(data->SetData(MemoryFormat(0xC100), m, true), ole::S_OK);
    STGMEDIUM shared;
    ASSERT_EQ(data->GetData(MemoryFormat(0xC100), shared), ole::S_OK);
    // The shared medium carries a reference to the very object it is being stored in. Keeping that
    // reference would form a cycle, and the count could never reach zero.
    ASSERT_EQ(data->SetData(MemoryFormat(0xC101), shared, release), ole::S_OK) << release;
    // Without release the test still owns shared and must give back its reference; with release
    // SetData has already taken it over.
    if (!release) ReleaseStgMedium(shared);
    EXPECT_EQ(data->GetRefCount(), 1) << release;

    STGMEDIUM out;
    ASSERT_EQ(data->GetData(MemoryFormat(0xC101), out), ole::S_OK);
    EXPECT_STREQ(Text(out), "loop");
    ReleaseStgMedium(out);
  }
  EXPECT_EQ(LiveGlobalBlocks(), before);
}

TEST(DataObjectEx, MediumKindsCopyByTheirRules) {
  struct CountedStream : Implements<TBaseInterfacedObject, IStream> {};
  Ref<CountedStream> stream = MakeRef<CountedStream>();
  Ref<DataObjectEx> data = MakeRef<DataObjectEx>();

  FORMATETC streamFormat = MemoryFormat(0xC102);
  streamFormat.tymed = TYMED_ISTREAM;
  STGMEDIUM m;
  m.tymed = TYMED_ISTREAM;
  m.pstm = stream.get();
  // The raw pointer in m adds no reference, so m is never released; the count goes from 1 to 2
  // through the stored copy alone.
  ASSERT_EQ(data->SetData(streamFormat, m, false), ole::S_OK);
  EXPECT_EQ(stream->GetRefCount(), 2);  // the stored copy's reference
  STGMEDIUM out;
  ASSERT_EQ(data->GetData(streamFormat, out), ole::S_OK);
  EXPECT_EQ(stream->GetRefCount(), 3);
  ReleaseStgMedium(out);
  EXPECT_EQ(stream->GetRefCount(), 2);

  FORMATETC fileFormat = MemoryFormat(0xC103);
  fileFormat.tymed = TYMED_FILE;
  // A local array, not task memory: passing this medium to ReleaseStgMedium, or storing it with
  // release, would free stack memory.
  char16_t name[] = u"plan.xml";
  STGMEDIUM file;
  file.tymed = TYMED_FILE;
  file.lpszFileName = name;
  ASSERT_EQ(data->SetData(fileFormat, file, false), ole::S_OK);
  ASSERT_EQ(data->GetData(fileFormat, out), ole::S_OK);
  EXPECT_NE(out.lpszFileName, name);
  EXPECT_EQ(std::u16string(out.lpszFileName), u"plan.xml");
  ReleaseStgMedium(out);

  FORMATETC gdiFormat = MemoryFormat(0xC104);
  gdiFormat.tymed = TYMED_GDI;
  STGMEDIUM gdi;
  gdi.tymed = TYMED_GDI;
  gdi.handle = &gdi;
  // SetData without release needs a copy of its own, which an opaque GDI handle cannot give, so
  // the call is refused.
  EXPECT_EQ(data->SetData(gdiFormat, gdi, false), ole::DV_E_TYMED);
  STGMEDIUM none;
  // The medium's own kind decides: TYMED_NULL is refused although the format asks for
  // TYMED_HGLOBAL.
  EXPECT_EQ(data->SetData(MemoryFormat(0xC105), none, false), ole::DV_E_TYMED);

  data = nullptr;
  EXPECT_EQ(stream->GetRefCount(), 1);
}

TEST(DataObjectEx, UnsupportedMethodsAnswerTheirFixedCodes) {
  Ref<DataObjectEx> data = MakeRef<DataObjectEx>();
  // Starts non-null so that the null check below proves the call cleared it.
  Ref<IInterface> enumerator = MakeRef<TDataItem>(CString(u"x"), nullptr);
  EXPECT_EQ(data->EnumFormatEtc(1, enumerator), ole::E_NOTIMPL);
  EXPECT_EQ(enumerator, nullptr);
  enumerator = MakeRef<TDataItem>(CString(u"x"), nullptr);
  EXPECT_EQ(data->EnumDAdvise(enumerator), ole::E_NOTIMPL);
  EXPECT_EQ(enumerator, nullptr);
  FORMATETC canonical;
  EXPECT_EQ(data->GetCanonicalFormatEtc(MemoryFormat(), canonical), 0x40130);
  STGMEDIUM m;
  EXPECT_EQ(data->GetDataHere(MemoryFormat(), m), ole::E_NOTIMPL);
  uint32_t connection = 0;
  EXPECT_EQ(data->DAdvise(MemoryFormat(), 0, nullptr, connection), ole::E_NOTIMPL);
  EXPECT_EQ(data->DUnadvise(0), ole::E_NOTIMPL);
}

TEST(CFormat, ANameGetsOneRegisteredNumber) {
  Ref<CFormat> a = MakeRef<CFormat>(CString(u"ganttbar"));
  Ref<CFormat> b = MakeRef<CFormat>(CString(u"ganttbar"));
  // Registered clipboard formats are numbered from 0xC000 up; predefined ones such as 1 lie below
  // and have no registered name.
  EXPECT_GE(a->get_Id(), 0xC000);
  EXPECT_EQ(a->get_Id(), b->get_Id());
  EXPECT_EQ(MakeRef<CFormat>(a->get_Id())->get_Name().View(), u"ganttbar");
  EXPECT_TRUE(MakeRef<CFormat>(1)->get_Name().View().empty());
}

}  // namespace
}  // namespace zelqo
