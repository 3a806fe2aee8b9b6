// Handles: every call refuses a made-up, stale or wrong-kind handle with
// GDI's failure value; deletion follows GDI's rules for stock and selected
// objects; on the stand-in, objects are counted and creation can be failed.
#include "GdiFixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace gdi_test;

namespace {

struct BadHandle {
  std::string name;
  HGDIOBJ handle;
};

// Handles that are no DC: made up, deleted, or of another kind. The caller
// deletes the live ones afterwards.
class BadDcs {
 public:
  BadDcs() {
    HDC deleted = CreateCompatibleDC(nullptr);
    DeleteDC(deleted);
    pen_ = CreatePen(PS_SOLID, 1, kRed);
    region_ = CreateRectRgn(0, 0, 1, 1);
    // The pen and the region are alive, so a call that only checks whether a handle exists would
    // accept them; it has to check the kind as well.
    list_ = {{"made up", reinterpret_cast<HGDIOBJ>(uintptr_t(0x1234))},
             {"deleted DC", deleted},
             {"pen", pen_},
             {"region", region_},
             {"null", nullptr}};
  }
  ~BadDcs() {
    DeleteObject(pen_);
    DeleteObject(region_);
  }
  const std::vector<BadHandle> &list() const { return list_; }

 private:
  HPEN pen_;
  HRGN region_;
  // Holds the pen and region handles a second time without owning them; the destructor frees them
  // through the two members.
  std::vector<BadHandle> list_;
};

struct DcCall {
  const char *name;
  // True means the call failed with the value expected of it, so true is the passing result.
  std::function<bool(HDC)> failsAsGdi;
};

// Built once, on the first call, and shared by reference. The entries run again for every bad
// handle, so each must release what it creates. DeleteDC comes first and must leave the handle
// alone, or the later entries would test a pen or region that is already gone.
const std::vector<DcCall> &DcCalls() {
  static const std::vector<DcCall> calls = {
      {"DeleteDC", [](HDC dc) { return DeleteDC(dc) == FALSE; }},
      {"CreateCompatibleBitmap", [](HDC dc) { return CreateCompatibleBitmap(dc, 2, 2) == nullptr; }},
      {"SelectObject", [](HDC dc) {
         // A live pen, so a null answer can only come from the DC.
         HPEN pen = CreatePen(PS_SOLID, 1, kRed);
         bool failed = SelectObject(dc, pen) == nullptr;
         DeleteObject(pen);
         return failed;
       }},
      {"GetCurrentObject", [](HDC dc) { return GetCurrentObject(dc, OBJ_PEN) == nullptr; }},
      {"GetDeviceCaps", [](HDC dc) { return GetDeviceCaps(dc, LOGPIXELSY) == 0; }},
      {"Rectangle", [](HDC dc) { return Rectangle(dc, 0, 0, 2, 2) == FALSE; }},
      {"SetPixelV", [](HDC dc) { return SetPixelV(dc, 0, 0, kRed) == FALSE; }},
      {"GetPixel", [](HDC dc) { return GetPixel(dc, 0, 0) == CLR_INVALID; }},
      {"PatBlt", [](HDC dc) { return PatBlt(dc, 0, 0, 1, 1, PATCOPY) == FALSE; }},
      {"BitBlt as target", [](HDC dc) {
         // The other DC is valid here and in the next entry, so each of the two tests exactly one
         // handle argument of BitBlt.
         Canvas source(2, 2);
         return BitBlt(dc, 0, 0, 2, 2, source.dc(), 0, 0, SRCCOPY) == FALSE;
       }},
      {"BitBlt as source", [](HDC dc) {
         Canvas target(2, 2);
         return BitBlt(target.dc(), 0, 0, 2, 2, dc, 0, 0, SRCCOPY) == FALSE;
       }},
      {"SetTextColor", [](HDC dc) { return SetTextColor(dc, kRed) == CLR_INVALID; }},
      {"GetTextColor", [](HDC dc) { return GetTextColor(dc) == 0; }},  // 0, not CLR_INVALID
      {"SetBkColor", [](HDC dc) { return SetBkColor(dc, kRed) == CLR_INVALID; }},
      {"SetBkMode", [](HDC dc) { return SetBkMode(dc, TRANSPARENT) == 0; }},
      {"GetBkMode", [](HDC dc) { return GetBkMode(dc) == 0; }},
      {"SelectClipRgn", [](HDC dc) {
         HRGN region = CreateRectRgn(0, 0, 1, 1);
         bool failed = SelectClipRgn(dc, region) == ERROR;
         DeleteObject(region);
         return failed;
       }},
      {"GetClipBox", [](HDC dc) {
         RECT box;
         return GetClipBox(dc, &box) == ERROR;
       }},
      {"GetGlyphIndicesW", [](HDC dc) {
         WORD glyphs[2];
         return GetGlyphIndicesW(dc, TEXT("ab"), 2, glyphs, 0) == GDI_ERROR;
       }},
      {"GetTextExtentPointI", [](HDC dc) {
         WORD glyphs[2] = {36, 37};
         SIZE size;
         return GetTextExtentPointI(dc, glyphs, 2, &size) == FALSE;
       }},
      {"ExtTextOutW", [](HDC dc) { return ExtTextOutW(dc, 0, 0, 0, nullptr, TEXT("ab"), 2, nullptr) == FALSE; }},
      {"GetTextMetricsW", [](HDC dc) {
         TEXTMETRICW metrics;
         return GetTextMetricsW(dc, &metrics) == FALSE;
       }},
      {"GetTextFaceW", [](HDC dc) {
         WCHAR face[LF_FACESIZE];
         return GetTextFaceW(dc, LF_FACESIZE, face) == 0;
       }},
      {"GetTextCharset", [](HDC dc) { return GetTextCharset(dc) == DEFAULT_CHARSET; }},
  };
  return calls;
}

TEST(BadHandles, EveryDcCallFailsAsGdiDoes) {
  BadDcs bad;
  for (const BadHandle &handle : bad.list())
    for (const DcCall &call : DcCalls())
      EXPECT_TRUE(call.failsAsGdi(static_cast<HDC>(handle.handle))) << call.name << " with " << handle.name;
}

TEST(BadHandles, CreateCompatibleDcRefusesAllButNull) {
  BadDcs bad;
  for (const BadHandle &handle : bad.list()) {
    HDC dc = CreateCompatibleDC(static_cast<HDC>(handle.handle));
    // Both sides must agree: for the null entry the right side is false, so a DC must come back;
    // for the other four it is true, so the answer must be null.
    EXPECT_EQ(dc == nullptr, handle.handle != nullptr) << handle.name;
    if (dc) DeleteDC(dc);
  }
}

TEST(BadHandles, ObjectCallsRefuseWhatIsNoObjectOfTheirKind) {
  HPEN deletedPen = CreatePen(PS_SOLID, 1, kRed);
  DeleteObject(deletedPen);
  HRGN deletedRegion = CreateRectRgn(0, 0, 1, 1);
  DeleteObject(deletedRegion);
  void *bits;
  HBITMAP deletedBitmap = MakeDib(1, 1, &bits);
  DeleteObject(deletedBitmap);
  const std::vector<BadHandle> bad = {{"made up", reinterpret_cast<HGDIOBJ>(uintptr_t(0x5678))},
                                      {"deleted pen", deletedPen},
                                      {"deleted region", deletedRegion},
                                      {"deleted bitmap", deletedBitmap}};
  // Made after the deletions, so its own objects may take the freed slots; the stale handles must
  // not reach them.
  Canvas canvas(2, 2);
  for (const BadHandle &h : bad) {
    EXPECT_EQ(GetObjectType(h.handle), 0u) << h.name;
    EXPECT_FALSE(DeleteObject(h.handle)) << h.name;
    EXPECT_EQ(SelectObject(canvas.dc(), h.handle), nullptr) << h.name;
    BITMAP record;
    EXPECT_EQ(GetObjectW(h.handle, sizeof record, &record), 0) << h.name;
    // The casts only satisfy the parameter types. Each handle goes through the bitmap and the
    // region calls alike, whatever kind it once was.
    EXPECT_EQ(CreatePatternBrush(static_cast<HBITMAP>(h.handle)), nullptr) << h.name;
    RECT box;
    EXPECT_EQ(GetRgnBox(static_cast<HRGN>(h.handle), &box), ERROR) << h.name;
    EXPECT_EQ(SelectClipRgn(canvas.dc(), static_cast<HRGN>(h.handle)), ERROR) << h.name;
  }
  // Null is checked apart from the list because it is not a bad handle everywhere: SelectClipRgn
  // takes a null region as a request to remove the clipping.
  EXPECT_EQ(GetObjectType(nullptr), 0u);
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_EQ(SelectObject(canvas.dc(), nullptr), nullptr);
}

TEST(BadHandles, WrongKindOfObject) {
  Canvas canvas(2, 2);
  // The pen stays alive through all the checks, so a refusal is due to its kind and not to a stale
  // handle.
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  RECT box;
  EXPECT_EQ(CreatePatternBrush(reinterpret_cast<HBITMAP>(pen)), nullptr);
  EXPECT_EQ(GetRgnBox(reinterpret_cast<HRGN>(pen), &box), ERROR);
  EXPECT_EQ(SelectClipRgn(canvas.dc(), reinterpret_cast<HRGN>(pen)), ERROR);
  EXPECT_EQ(SelectObject(canvas.dc(), canvas.dc()), nullptr) << "a DC is not selectable";
  EXPECT_EQ(GetObjectW(canvas.dc(), sizeof box, &box), 0);
  DeleteObject(pen);
}

// Wine takes a memory DC here and deletes it as DeleteDC does.
TEST(Deletion, DeleteObjectDeletesAMemoryDc) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_TRUE(DeleteObject(dc));
  EXPECT_EQ(GetObjectType(dc), 0u);
  // DeleteObject has already released the DC, so this call must fail and no further cleanup is
  // needed.
  EXPECT_FALSE(DeleteDC(dc));
}

TEST(ObjectTypes, EachKindAnswersItsType) {
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HBRUSH brush = CreateSolidBrush(kRed);
  HRGN region = CreateRectRgn(0, 0, 1, 1);
  void *bits;
  HBITMAP bitmap = MakeDib(1, 1, &bits);
  EXPECT_EQ(GetObjectType(dc), DWORD(OBJ_MEMDC));
  EXPECT_EQ(GetObjectType(pen), DWORD(OBJ_PEN));
  EXPECT_EQ(GetObjectType(brush), DWORD(OBJ_BRUSH));
  EXPECT_EQ(GetObjectType(region), DWORD(OBJ_REGION));
  EXPECT_EQ(GetObjectType(bitmap), DWORD(OBJ_BITMAP));
  // A new memory DC already has a font selected, which saves creating one. It is borrowed from the
  // DC and therefore not deleted below.
  EXPECT_EQ(GetObjectType(GetCurrentObject(dc, OBJ_FONT)), DWORD(OBJ_FONT));
  DeleteObject(bitmap);
  DeleteObject(region);
  DeleteObject(brush);
  DeleteObject(pen);
  DeleteDC(dc);
}

TEST(Deletion, StockObjectsSurviveDeletion) {
  HDC dc = CreateCompatibleDC(nullptr);
  for (UINT type : {OBJ_BITMAP, OBJ_PEN, OBJ_BRUSH, OBJ_FONT}) {
    // Nothing has been selected into this DC, so what it holds for each kind is the stock object
    // it started with.
    HGDIOBJ stock = GetCurrentObject(dc, type);
    // Deletion reports success although nothing goes away; the next check shows that the handle
    // still answers its type.
    EXPECT_TRUE(DeleteObject(stock)) << type;
    EXPECT_EQ(GetObjectType(stock), DWORD(type)) << type;
  }
  DeleteDC(dc);
}

TEST(Deletion, SecondDeleteFails) {
  HBRUSH brush = CreateSolidBrush(kRed);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
}

// Wine accepts deleting a selected object but keeps it until the last DC
// that holds it lets it go.
TEST(Deletion, SelectedObjectLivesUntilDeselected) {
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HGDIOBJ firstPen = SelectObject(first, pen);
  HGDIOBJ secondPen = SelectObject(second, pen);
  // The pen now has two holders and a pending deletion. Deselecting it from the first DC leaves
  // one holder and the handle valid; deselecting it from the second leaves none, and its type
  // becomes 0.
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_EQ(GetObjectType(pen), DWORD(OBJ_PEN));
  EXPECT_EQ(GetCurrentObject(first, OBJ_PEN), pen);
  SelectObject(first, firstPen);
  EXPECT_EQ(GetObjectType(pen), DWORD(OBJ_PEN)) << "the second DC still holds it";
  // SelectObject still returns the pen as the previous object, but the same call frees it, so the
  // returned handle is good for comparison only.
  EXPECT_EQ(SelectObject(second, secondPen), pen);
  EXPECT_EQ(GetObjectType(pen), 0u);
  DeleteDC(second);
  DeleteDC(first);
}

TEST(Deletion, DeleteDcReleasesItsBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  void *bits;
  HBITMAP bitmap = MakeDib(2, 2, &bits);
  SelectObject(dc, bitmap);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(GetObjectType(bitmap), DWORD(OBJ_BITMAP)) << "kept while selected";
  // The bitmap is never deselected; deleting the DC has to let go of it and so complete the
  // pending deletion.
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(GetObjectType(bitmap), 0u) << "freed with the DC";

  // The opposite order: no deletion is pending when the DC goes, so the bitmap outlives it and the
  // caller must still delete it.
  dc = CreateCompatibleDC(nullptr);
  bitmap = MakeDib(2, 2, &bits);
  SelectObject(dc, bitmap);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(bitmap)) << "a DC's bitmap is free once the DC is gone";
}

#ifndef _WIN32
// The stand-in's own controls: counting and failing creations.

// What some creations need, made before counting starts.
struct Prerequisites {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP tile = MakeTile();
  ~Prerequisites() {
    DeleteObject(tile);
    DeleteDC(dc);
  }
};

struct Creation {
  const char *name;
  std::function<HGDIOBJ(const Prerequisites &)> create;
  // Selects the delete call in Destroy. Entries that leave it out get false and go through
  // DeleteObject.
  bool isDc = false;
};

// Each entry must create exactly one object, since the tests expect both counters to rise by one
// per entry.
const std::vector<Creation> &Creations() {
  static const std::vector<Creation> list = {
      {"memory DC", [](const Prerequisites &p) { return HGDIOBJ(CreateCompatibleDC(p.dc)); }, true},
      {"compatible bitmap", [](const Prerequisites &p) { return HGDIOBJ(CreateCompatibleBitmap(p.dc, 4, 4)); }},
      {"DIB section", [](const Prerequisites &) {
         void *bits;
         return HGDIOBJ(MakeDib(4, 4, &bits));
       }},
      {"pen", [](const Prerequisites &) { return HGDIOBJ(CreatePen(PS_SOLID, 1, kRed)); }},
      {"solid brush", [](const Prerequisites &) { return HGDIOBJ(CreateSolidBrush(kRed)); }},
      {"pattern brush", [](const Prerequisites &p) { return HGDIOBJ(CreatePatternBrush(p.tile)); }},
      {"region", [](const Prerequisites &) { return HGDIOBJ(CreateRectRgn(0, 0, 2, 2)); }},
  };
  return list;
}

void Destroy(const Creation &c, HGDIOBJ object) {
  if (c.isDc)
    DeleteDC(static_cast<HDC>(object));
  else
    DeleteObject(object);
}

TEST(StandInControls, EveryCreationCountsAndIsReleased) {
  Prerequisites p;
  for (const Creation &c : Creations()) {
    // Read anew for each entry. The live count must return to this value after Destroy, while the
    // creation count is only checked to rise.
    size_t live = StandInLiveObjectCount();
    size_t made = StandInCreationCount();
    HGDIOBJ object = c.create(p);
    // Stops the test on null, as the counts below would mean nothing; the prerequisites are still
    // released on the way out.
    ASSERT_NE(object, nullptr) << c.name;
    EXPECT_EQ(StandInLiveObjectCount(), live + 1) << c.name;
    EXPECT_EQ(StandInCreationCount(), made + 1) << c.name;
    Destroy(c, object);
    EXPECT_EQ(StandInLiveObjectCount(), live) << c.name;
  }
}

TEST(StandInControls, FailedCreationAnswersNull) {
  Prerequisites p;
  for (const Creation &c : Creations()) {
    size_t live = StandInLiveObjectCount();
    // With 1 the very next creation fails. Setting 0 straight afterwards keeps an unused failure
    // from hitting a later entry.
    StandInFailCreation(1);
    HGDIOBJ object = c.create(p);
    StandInFailCreation(0);
    EXPECT_EQ(object, nullptr) << c.name;
    // A failed creation must not leave a partly made object in the count.
    EXPECT_EQ(StandInLiveObjectCount(), live) << c.name;
    if (object) Destroy(c, object);
  }
}

TEST(StandInControls, FailureHitsTheNthCreationOnly) {
  // Counting from here, creations one and two succeed, the third returns null and the fourth
  // succeeds without a reset, so the failure fires once.
  StandInFailCreation(3);
  HPEN first = CreatePen(PS_SOLID, 1, kRed);
  HPEN second = CreatePen(PS_SOLID, 1, kRed);
  HPEN third = CreatePen(PS_SOLID, 1, kRed);
  HPEN fourth = CreatePen(PS_SOLID, 1, kRed);
  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(third, nullptr);
  EXPECT_NE(fourth, nullptr);
  for (HPEN pen : {first, second, fourth}) DeleteObject(pen);
}

TEST(StandInControls, SelectedAndDeletedObjectCountsUntilFreed) {
  size_t live = StandInLiveObjectCount();
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(kRed);
  HGDIOBJ old = SelectObject(dc, brush);
  DeleteObject(brush);
  // The DC and the deleted but still selected brush make two; the DC's default objects add
  // nothing. Putting the old brush back frees the new one and leaves one.
  EXPECT_EQ(StandInLiveObjectCount(), live + 2);
  SelectObject(dc, old);
  EXPECT_EQ(StandInLiveObjectCount(), live + 1);
  DeleteDC(dc);
  EXPECT_EQ(StandInLiveObjectCount(), live);
}

// Like GDI's per-process quota, the table is bounded: creation fails instead
// of growing, and works again once objects are freed.
TEST(StandInControls, TableIsBounded) {
  std::vector<HRGN> regions;
  // The limit of 200000 in the loop ends it if creation never fails; region is then not null and
  // the first check reports it.
  HRGN region;
  while ((region = CreateRectRgn(0, 0, 1, 1)) != nullptr && regions.size() < 200000) regions.push_back(region);
  EXPECT_EQ(region, nullptr);
  // A range and not an exact figure, which leaves room for slots that other objects already
  // occupy.
  EXPECT_LE(regions.size(), 65536u);
  EXPECT_GE(regions.size(), 60000u);
  DeleteObject(regions.back());
  regions.pop_back();
  // A single freed slot must be enough for creation to work again.
  region = CreateRectRgn(0, 0, 1, 1);
  EXPECT_NE(region, nullptr);
  if (region) regions.push_back(region);
  // The table is full at this point, so without this release later creations in the process would
  // fail.
  for (HRGN r : regions) DeleteObject(r);
}

TEST(StandInControls, StaleHandleStaysInvalidAfterSlotReuse) {
  HPEN old = CreatePen(PS_SOLID, 1, kRed);
  DeleteObject(old);
  HBRUSH brush = CreateSolidBrush(kRed);  // may take the freed slot
  EXPECT_EQ(GetObjectType(old), 0u);
  // If the brush took the slot, a check by slot alone would delete it here; the next line confirms
  // that it survived.
  EXPECT_FALSE(DeleteObject(old));
  EXPECT_EQ(GetObjectType(brush), DWORD(OBJ_BRUSH));
  DeleteObject(brush);
}
#endif

}  // namespace
