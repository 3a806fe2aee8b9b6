// Object pointers the library never handed out, or has taken back: every
// export answers neutrally without reading them. On Windows an unread page
// keeps its guard flag; on Linux a read of an inaccessible page would end
// the test program, and the sanitizer build reports a freed object read.
#include "PluginHost.h"
#include "RequiredChecks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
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

// A page the paint stops at: the first read of it holds the reading thread
// in the fault handler until the test opens the page, which then lets the
// read go on. So a test can act while another thread's paint is surely in
// the middle of its call. The handler runs before the plug-in's own
// barrier: a vectored handler on Windows, the signal handler on Linux.
class GatePage {
public:
  GatePage() {
#ifdef _WIN32
    page_ = VirtualAlloc(nullptr, kSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
    page_ = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
#endif
    std::memcpy(page_, u"v", sizeof u"v");
    the = this;
#ifdef _WIN32
    DWORD old = 0;
    VirtualProtect(page_, kSize, PAGE_NOACCESS, &old);
    handler_ = AddVectoredExceptionHandler(1, Stop);
#else
    struct sigaction action {};
    action.sa_sigaction = Stop;
    action.sa_flags = SA_SIGINFO;
    sigaction(SIGSEGV, &action, &previous_);
    mprotect(page_, kSize, PROT_NONE);
#endif
  }
  ~GatePage() {
    Open();
#ifdef _WIN32
    RemoveVectoredExceptionHandler(handler_);
    VirtualFree(page_, 0, MEM_RELEASE);
#else
    sigaction(SIGSEGV, &previous_, nullptr);
    munmap(page_, kSize);
#endif
    the = nullptr;
  }
  const char16_t *text() const { return static_cast<const char16_t *>(page_); }
  // True once a thread is held at the gate.
  bool reached() const { return reached_; }
  void Open() { open_ = true; }

private:
  static constexpr size_t kSize = 4096;

  bool Holds(const void *address) const {
    const char *at = static_cast<const char *>(address), *start = static_cast<const char *>(page_);
    return at >= start && at < start + kSize;
  }
  // Async-signal-safe: atomics, a yield and the protection call only.
  void Wait() {
    reached_ = true;
    while (!open_) std::this_thread::yield();
  }
#ifdef _WIN32
  static LONG CALLBACK Stop(EXCEPTION_POINTERS *fault) {
    GatePage *gate = the;
    const EXCEPTION_RECORD *record = fault->ExceptionRecord;
    if (!gate || record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION ||
        !gate->Holds(reinterpret_cast<const void *>(record->ExceptionInformation[1])))
      return EXCEPTION_CONTINUE_SEARCH;
    gate->Wait();
    DWORD old = 0;
    VirtualProtect(gate->page_, kSize, PAGE_READWRITE, &old);
    return EXCEPTION_CONTINUE_EXECUTION;
  }
  PVOID handler_ = nullptr;
#else
  static void Stop(int signal, siginfo_t *info, void *context) {
    GatePage *gate = the;
    (void)signal, (void)context;
    if (!gate || !gate->Holds(info->si_addr)) {
      // Not ours: the read faults again, under the handler that was there.
      if (gate) sigaction(SIGSEGV, &gate->previous_, nullptr);
      else ::signal(SIGSEGV, SIG_DFL);
      return;
    }
    gate->Wait();
    mprotect(gate->page_, kSize, PROT_READ | PROT_WRITE);
  }
  struct sigaction previous_ {};
#endif
  static inline GatePage *the = nullptr;
  void *page_ = nullptr;
  std::atomic<bool> reached_{false}, open_{false};
};

// The release comes while the other thread's paint is held inside its call,
// reading the host's list: the object must outlive the release, the paint
// must finish its picture, and the object must end when the paint does.
TEST(PreviewObjectRegistry, ReleaseDuringAnotherThreadsPaintEndsTheObjectAfterIt) {
  HostCanvas canvas(60, 80), probe(60, 80);
  const long before = LiveDrawingObjects();
  void *object = Plugin().createObject();
  ASSERT_NE(object, nullptr);
  {
    SettingList first;
    AddA4Portrait(first);
    ASSERT_EQ(Plugin().paintImage(object, first.head(), canvas.dc()), 1);
  }
  const long withRenderer = LiveDrawingObjects();  // its memory DC and bitmap

  GatePage gate;
  const SettingNode last{reinterpret_cast<const WCHAR *>(u"texttype"), reinterpret_cast<const WCHAR *>(gate.text()),
                         nullptr};
  const SettingNode height{reinterpret_cast<const WCHAR *>(u"documentsize_y"),
                           reinterpret_cast<const WCHAR *>(u"2970"), &last};
  const SettingNode width{reinterpret_cast<const WCHAR *>(u"documentsize_x"), reinterpret_cast<const WCHAR *>(u"2100"),
                          &height};
  canvas.Fill(0x123456);
  std::atomic<int> answer{-1};
  std::thread painter([&] { answer = Plugin().paintImage(object, &width, canvas.dc()); });
  while (!gate.reached()) std::this_thread::yield();

  Plugin().releaseObject(object);
  const long afterRelease = LiveDrawingObjects();
  SettingList other;
  AddA4Portrait(other);
  probe.Fill(0x123456);
  EXPECT_EQ(Plugin().paintImage(object, other.head(), probe.dc()), 0) << "held by the paint, and released";
  EXPECT_EQ(probe.Pixel(30, 40), 0x123456u);
  EXPECT_EQ(answer.load(), -1) << "the paint is still held at the gate";
  gate.Open();
  painter.join();

  EXPECT_EQ(answer.load(), 1) << "the paint under way finishes";
  EXPECT_EQ(canvas.Pixel(30, 40), 0xFAFAFAu) << "and draws its page";
  EXPECT_EQ(Plugin().paintImage(object, other.head(), probe.dc()), 0) << "released, whoever deleted it";
  if (before < 0) SKIP_WITHOUT_OBJECT_COUNTS();
  EXPECT_EQ(afterRelease, withRenderer) << "the release left the object to the paint";
  EXPECT_EQ(LiveDrawingObjects(), before) << "the renderer's DC and bitmap went with the object";
}

}  // namespace
