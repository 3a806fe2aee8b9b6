// The fault barrier: the exception classes and their texts, the translation
// of structured exception codes, and, on Windows, a host list that leads into
// unmapped memory, which must end the walk and not the host.
#include "PluginHost.h"
#include "StructuredException.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StructuredException, TranslatesByCode) {
  EXCEPTION_RECORD record{};
  record.ExceptionAddress = reinterpret_cast<PVOID>(static_cast<uintptr_t>(0x1234));
  EXCEPTION_POINTERS information{&record, nullptr};
  const struct {
    unsigned code;
    const char *what;
    int kind;  // 0 base, 1 access violation, 2 divide by zero
  } cases[] = {
      {0xC0000005, "access violation", 1},
      {0xC000008E, "divide by zero", 2},
      {0xC0000094, "divide by zero", 2},
      {0xC0000096, "unspecified Structured Exception0xc0000096\n", 0},
      {0x00000001, "unspecified Structured Exception0x1\n", 0},
  };
  for (const auto &c : cases) {
    record.ExceptionCode = c.code;
    try {
      TranslateStructuredException(c.code, &information);
      ADD_FAILURE() << "returned";
    } catch (const access_violation &e) {
      EXPECT_EQ(c.kind, 1);
      EXPECT_EQ(std::string(e.what()), c.what);
    } catch (const divide_by_zero &e) {
      EXPECT_EQ(c.kind, 2);
      EXPECT_EQ(std::string(e.what()), c.what);
    } catch (const structured_exception &e) {
      EXPECT_EQ(c.kind, 0);
      EXPECT_EQ(std::string(e.what()), c.what);
      EXPECT_EQ(e.address(), record.ExceptionAddress);
    }
  }
}

TEST(StructuredException, AllDeriveFromTheStandardBase) {
  try {
    throw access_violation(0xC0000005, nullptr);
  } catch (const std::exception &e) {
    EXPECT_STREQ(e.what(), "access violation");
  }
}

#ifdef _WIN32

// A page that is reserved and then released: any read faults.
const void *UnmappedAddress() {
  void *page = VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  VirtualFree(page, 0, MEM_RELEASE);
  return page;
}

TEST(FaultBarrier, ListRunningIntoUnmappedMemoryEndsTheWalk) {
  const void *unmapped = UnmappedAddress();
  const struct {
    const char *what;
    bool badNext, badName, badValue;
  } cases[] = {{"next", true, false, false}, {"name", false, true, false}, {"value", false, false, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    PreviewObject preview;
    HostCanvas canvas(200, 250);
    // Two good nodes, then the corrupt one: the pairs before it are used.
    SettingNode corrupt{L"orientation", L"landscape", nullptr};
    if (c.badNext) corrupt.next = static_cast<const SettingNode *>(unmapped);
    if (c.badName) corrupt.name = static_cast<const WCHAR *>(unmapped);
    if (c.badValue) corrupt.value = static_cast<const WCHAR *>(unmapped);
    SettingNode height{L"documentsize_y", L"2970", &corrupt};
    SettingNode width{L"documentsize_x", L"2100", &height};
    ASSERT_EQ(Plugin().paintImage(preview.get(), &width, canvas.dc()), 1);
    // A bad next comes after the node was taken whole: landscape applies.
    const bool landscape = c.badNext;
    EXPECT_EQ(canvas.Pixel(15, 100), landscape ? 0xFAFAFAu : 0xFEFEFEu);
    EXPECT_EQ(canvas.Pixel(100, 120), 0xFAFAFAu);
  }
}

TEST(FaultBarrier, ListStartingInUnmappedMemoryAnswersZero) {
  PreviewObject preview;
  HostCanvas canvas(50, 50);
  EXPECT_EQ(Plugin().paintImage(preview.get(), static_cast<const SettingNode *>(UnmappedAddress()), canvas.dc()), 0);
  SettingList list{{u"documentsize_x", u"2100"}};
  EXPECT_EQ(preview.Paint(list, canvas.dc()), 1) << "the object stays usable";
}

#endif

TEST(FaultBarrier, ListThatLoopsBackEnds) {
  PreviewObject preview;
  HostCanvas canvas(200, 250);
  SettingList list{{u"documentsize_x", u"2100"}, {u"documentsize_y", u"2970"}, {u"orientation", u"landscape"}};
  const SettingNode *head = list.head();
  const_cast<SettingNode *>(head + 2)->next = head + 1;  // comes round to the second node
  EXPECT_EQ(Plugin().paintImage(preview.get(), head, canvas.dc()), 1);
  EXPECT_EQ(canvas.Pixel(15, 100), 0xFAFAFAu) << "every node before and in the loop is used";
  SettingNode self{reinterpret_cast<const WCHAR *>(u"text"), reinterpret_cast<const WCHAR *>(u"x"), nullptr};
  self.next = &self;
  EXPECT_EQ(Plugin().paintImage(preview.get(), &self, canvas.dc()), 1);
}

}  // namespace
