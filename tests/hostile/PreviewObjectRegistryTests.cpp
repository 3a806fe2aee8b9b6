// Object pointers the library never handed out, or has taken back: every
// export answers neutrally without reading them. On Windows an unread page
// keeps its guard flag; on Linux a read of an inaccessible page would end
// the test program, and the sanitizer build reports a freed object read.
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace {

std::vector<uint32_t> Pixels(const HostCanvas &canvas) {
  return {canvas.bits(), canvas.bits() + size_t(canvas.width()) * canvas.height()};
}

// The host's thread rule broken: a paint gets 0 while another thread's
// paint holds the object, and every paint that answers 1 drew the whole
// picture, which a lone paint draws too.
void PaintRepeatedly(void *object, const std::vector<uint32_t> &expected, int rounds, std::atomic<int> &painted,
                     std::atomic<int> &wrong) {
  SettingList list{{u"texttype", u"loginname"}, {u"size", u"36"}, {u"repeat", u"repeat"}, {u"angle", u"30"}};
  AddA4Portrait(list);
  HostCanvas canvas(120, 160);
  for (int i = 0; i < rounds; ++i) {
    canvas.Fill(0x123456);
    const int answer = Plugin().paintImage(object, list.head(), canvas.dc());
    if (answer == 1) ++painted;
    if ((answer == 1 && Pixels(canvas) != expected) || (answer != 0 && answer != 1)) ++wrong;
  }
}

// A page that may not be read: reading it is seen (Windows) or fatal.
class TripwirePage {
public:
  TripwirePage() {
#ifdef _WIN32
    page_ = VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE | PAGE_GUARD);
#else
    page_ = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
#endif
  }
  ~TripwirePage() {
#ifdef _WIN32
    VirtualFree(page_, 0, MEM_RELEASE);
#else
    munmap(page_, 4096);
#endif
  }
  void *address() const { return page_; }
  bool Untouched() const {
#ifdef _WIN32
    MEMORY_BASIC_INFORMATION region{};
    return VirtualQuery(page_, &region, sizeof region) && (region.Protect & PAGE_GUARD);
#else
    return true;  // a touch would have ended the program
#endif
  }

private:
  void *page_;
};

TEST(PreviewObjectRegistry, PointersNeverHandedOutAreNotRead) {
  TripwirePage page;
  SettingList list;
  AddA4Portrait(list);
  HostCanvas canvas(60, 80);
  canvas.Fill(0x123456);
  PreviewObject live;
  const struct {
    const char *what;
    void *pointer;
  } cases[] = {
      {"a page of the host's", page.address()},
      {"inside a live object", static_cast<char *>(live.get()) + 8},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Plugin().paintImage(c.pointer, list.head(), canvas.dc()), 0);
    Plugin().releaseObject(c.pointer);
    EXPECT_TRUE(page.Untouched());
    EXPECT_EQ(canvas.Pixel(30, 40), 0x123456u) << "nothing drawn";
  }
  EXPECT_EQ(live.Paint(list, canvas.dc()), 1) << "the live object is untouched too";
}

TEST(PreviewObjectRegistry, ReleasedObjectsAreRefused) {
  SettingList list;
  AddA4Portrait(list);
  HostCanvas canvas(60, 80);
  void *released = Plugin().createObject();
  ASSERT_NE(released, nullptr);
  ASSERT_EQ(Plugin().paintImage(released, list.head(), canvas.dc()), 1);
  Plugin().releaseObject(released);
  canvas.Fill(0x123456);
  EXPECT_EQ(Plugin().paintImage(released, list.head(), canvas.dc()), 0);
  Plugin().releaseObject(released);  // a second release does nothing
  EXPECT_EQ(canvas.Pixel(30, 40), 0x123456u);

  // Several objects live at once, released in another order than made.
  void *objects[4];
  for (void *&object : objects) object = Plugin().createObject();
  for (int i : {2, 0, 3, 1}) {
    EXPECT_EQ(Plugin().paintImage(objects[i], list.head(), canvas.dc()), 1);
    Plugin().releaseObject(objects[i]);
    EXPECT_EQ(Plugin().paintImage(objects[i], list.head(), canvas.dc()), 0);
  }
}

TEST(PreviewObjectRegistry, TwoThreadsOnOneObjectGetWholePicturesOrZero) {
  PreviewObject object;
  std::vector<uint32_t> expected;
  {
    SettingList list{{u"texttype", u"loginname"}, {u"size", u"36"}, {u"repeat", u"repeat"}, {u"angle", u"30"}};
    AddA4Portrait(list);
    HostCanvas canvas(120, 160);
    ASSERT_EQ(object.Paint(list, canvas.dc()), 1);
    expected = Pixels(canvas);
  }
  std::atomic<int> painted{0}, wrong{0};
  std::thread other(PaintRepeatedly, object.get(), std::cref(expected), 300, std::ref(painted), std::ref(wrong));
  PaintRepeatedly(object.get(), expected, 300, painted, wrong);
  other.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_GT(painted.load(), 0);
}

TEST(PreviewObjectRegistry, ReleaseDuringAnotherThreadsPaintEndsTheObjectAfterIt) {
  // A long list keeps the paint busy while the other thread releases.
  SettingList list;
  AddA4Portrait(list);
  for (int i = 0; i < 400000; ++i) list.Add(u"n" + std::u16string(1, char16_t(u'a' + i % 26)) + u"x", u"v");
  HostCanvas canvas(60, 80);
  void *object = Plugin().createObject();
  ASSERT_NE(object, nullptr);
  const long before = LiveDrawingObjects();
  std::atomic<bool> started{false};
  std::atomic<int> answer{-1};
  std::thread painter([&] {
    started = true;
    answer = Plugin().paintImage(object, list.head(), canvas.dc());
  });
  while (!started) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Plugin().releaseObject(object);
  painter.join();
  EXPECT_TRUE(answer == 0 || answer == 1) << answer.load();
  EXPECT_EQ(Plugin().paintImage(object, list.head(), canvas.dc()), 0) << "released, whoever deleted it";
  if (before >= 0) {
    EXPECT_LE(LiveDrawingObjects(), before) << "the renderer's DC and bitmap went with the object";
  }
}

}  // namespace
