// What 1 and 0 promise: 1 only when the finished picture reached the host's
// bitmap. A paint whose canvas could not be made (GDI out of objects) or
// whose final copy failed (the host's DC deleted under it, as another of
// the host's threads may do) answers 0 and leaves the host's bitmap as it
// was; the same object answers 1 again once GDI serves it.
#include "CopyPatternPreview.h"
#include "PluginHost.h"
#include "PreviewRegistry.h"
#include "driverpreventioncopypatternpreview.h"

#include <gtest/gtest.h>

#include <vector>

#ifndef _WIN32
#include <standin.h>
#endif

namespace {

// The host DC the renderer deletes once it has drawn, before the copy.
HDC deleteBeforeCopy = nullptr;

class DeletingRenderer : public CopyPatternRenderer {
public:
  void DrawPreview(HDC dc) override {
    CopyPatternRenderer::DrawPreview(dc);
    if (deleteBeforeCopy) DeleteDC(deleteBeforeCopy);
    deleteBeforeCopy = nullptr;
  }
};

void *CreateDeletingObject() {
  auto *preview = new CopyPatternPreview([] { return boost::shared_ptr<CopyPatternRenderer>(new DeletingRenderer()); });
  if (!preview->Initialize()) return nullptr;
  preview_registry::Add(preview);
  return preview;
}

SettingList &Settings() {
  static SettingList list{{u"documentsize_x", u"2100"}, {u"documentsize_y", u"2970"}, {u"text", u"answer"}};
  return list;
}

// GDI out of objects for as long as this lives: on Windows every object the
// process may have is made; the stand-in refuses the next creation instead.
class NoObjectsLeft {
public:
  NoObjectsLeft() {
#ifdef _WIN32
    while (held_.size() < 200000) {
      HGDIOBJ pen = CreatePen(PS_SOLID, 1, static_cast<COLORREF>(held_.size() & 0xFFFFFF));
      if (!pen) break;
      held_.push_back(pen);
    }
#else
    StandInFailCreation(1);
#endif
  }
  ~NoObjectsLeft() {
#ifdef _WIN32
    for (HGDIOBJ pen : held_) DeleteObject(pen);
#else
    StandInFailCreation(0);
#endif
  }

private:
  std::vector<HGDIOBJ> held_;
};

TEST(PaintAnswer, NoCanvasNoOne) {
  void *object = KVT_CreateObject();
  ASSERT_NE(object, nullptr);
  HostCanvas canvas(60, 80);
  ASSERT_EQ(KVT_PaintImage(object, Settings().head(), canvas.dc()), 1) << "makes the off-screen DC";
  canvas.Fill(0x123456);
  int answer = -1;
  {
    const NoObjectsLeft exhausted;
    answer = KVT_PaintImage(object, Settings().head(), canvas.dc());
  }
  EXPECT_EQ(answer, 0) << "the canvas could not be made";
  EXPECT_EQ(canvas.Pixel(1, 1), 0x123456u) << "the host's bitmap is as it was";
  EXPECT_EQ(KVT_PaintImage(object, Settings().head(), canvas.dc()), 1) << "GDI serves again";
  EXPECT_NE(canvas.Pixel(1, 1), 0x123456u);
  KVT_ReleaseObject(object);
}

TEST(PaintAnswer, CopyThatFailedIsZero) {
  void *object = CreateDeletingObject();
  ASSERT_NE(object, nullptr);
  void *bits = nullptr;
  HBITMAP bitmap = MakeDib(60, 80, &bits);
  ASSERT_NE(bitmap, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  static_cast<uint32_t *>(bits)[0] = 0x00123456;
  deleteBeforeCopy = dc;
  EXPECT_EQ(KVT_PaintImage(object, Settings().head(), dc), 0) << "the copy did not reach the host";
  EXPECT_EQ(static_cast<uint32_t *>(bits)[0], 0x00123456u) << "nothing drawn into the host's bitmap";
  (void)previous;
  DeleteObject(bitmap);

  HostCanvas canvas(60, 80);
  EXPECT_EQ(KVT_PaintImage(object, Settings().head(), canvas.dc()), 1) << "a DC that stays paints as before";
  KVT_ReleaseObject(object);
}

}  // namespace
