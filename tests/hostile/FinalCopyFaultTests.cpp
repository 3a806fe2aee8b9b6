// Windows: a host whose DIB section lies on a file mapping that it has made
// PAGE_NOACCESS, so that the final copy itself faults inside GDI, with no
// hook at all. Every paint answers 0 and gives the host's DC back in the
// state the host left it in (a mapping mode of its own, origins, extents, a
// world transform, a right-to-left layout, its own colours); over many such
// paints the process keeps its memory and its GDI objects.
#include "DcState.h"
#include "DcStateSetters.h"
#include "PluginHost.h"
#include "ProcessMeasures.h"

#include <gtest/gtest.h>

#include <cstdio>

#ifdef _WIN32

namespace {

// A 32-bit DIB section on a mapping of the host's, its view made unreadable.
class UnreadableHost {
public:
  UnreadableHost(int width, int height) {
    const DWORD bytes = static_cast<DWORD>(width) * height * 4;
    mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, bytes, nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, mapping_, 0);
    dc_ = CreateCompatibleDC(nullptr);
    previous_ = SelectObject(dc_, bitmap_);
    DWORD old = 0;
    locked_ = bits_ && VirtualProtect(bits_, bytes, PAGE_NOACCESS, &old);
    bytes_ = bytes;
  }
  ~UnreadableHost() {
    DWORD old = 0;
    if (locked_) VirtualProtect(bits_, bytes_, PAGE_READWRITE, &old);
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    CloseHandle(mapping_);
  }
  bool valid() const { return locked_; }
  HDC dc() const { return dc_; }

private:
  HANDLE mapping_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  void *bits_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  bool locked_ = false;
  DWORD bytes_ = 0;
};

TEST(FinalCopyFault, EveryPaintAnswersZeroAndGivesTheHostsStateBack) {
  UnreadableHost host(150, 100);
  ASSERT_TRUE(host.valid());
  HDC dc = host.dc();
  SetHostDcState(dc);
  const DcState before = DcStateOf(dc);

  SettingList list{{u"documentsize_x", u"2100"}, {u"documentsize_y", u"2970"}, {u"texttype", u"loginname"},
                   {u"repeat", u"repeat"}, {u"angle", u"30"}, {u"size", u"30"}};
  PreviewObject preview;
  ASSERT_EQ(preview.Paint(list, dc), 0);  // what the process keeps once
  const long long memoryBefore = CommittedPrivateBytes();
  const long objectsBefore = FreeGdiObjects();
  const int paints = CountFromEnvironment("HOSTILE_FINAL_COPY_FAULTS", 500);
  int answeredZero = 0, stateKept = 0;
  for (int i = 0; i < paints; ++i) {
    answeredZero += preview.Paint(list, dc) == 0;
    stateKept += DcStateOf(dc) == before;
  }
  const long long grown = CommittedPrivateBytes() - memoryBefore;
  const long objectsLost = objectsBefore - FreeGdiObjects();
  std::printf("%d paints faulting in the final copy: %d answered 0, host DC state kept %d times, committed memory "
              "%+lld KiB, GDI objects lost %ld\n",
              paints, answeredZero, stateKept, grown >> 10, objectsLost);
  EXPECT_EQ(answeredZero, paints);
  EXPECT_EQ(stateKept, paints);
  EXPECT_LT(grown, 2ll << 20);
  EXPECT_EQ(objectsLost, 0);
}

}  // namespace

#endif
