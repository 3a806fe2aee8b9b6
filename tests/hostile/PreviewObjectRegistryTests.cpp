// Object pointers the library never handed out, or has taken back: every
// export answers neutrally without reading them. On Windows an unread page
// keeps its guard flag; on Linux a read of an inaccessible page would end
// the test program, and the sanitizer build reports a freed object read.
#include "PluginHost.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace {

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

}  // namespace
