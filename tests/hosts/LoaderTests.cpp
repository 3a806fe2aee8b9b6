// The loader calls a host makes, on both builds: what they answer and the
// error each failure leaves, the Windows build being the reference. The
// program runs in the folder of the plug-in.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

#ifdef _WIN32
std::wstring Wide(const char16_t *text) { return std::wstring(text, text + std::char_traits<char16_t>::length(text)); }
#define WIDE(text) Wide(text).c_str()
const char kNotALibrary[] = "not-a-library.dll";
#else
#define WIDE(text) text
const char kNotALibrary[] = "not-a-library.so";
#endif

struct FailedLoad {
  const char16_t *name;
  DWORD error;
};

TEST(Loader, FailedLoadsSayWhy) {
  FILE *file = std::fopen(kNotALibrary, "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("plain text, not a library\n", file);
  std::fclose(file);
  const FailedLoad cases[] = {
      {u"no-such-library-anywhere", ERROR_MOD_NOT_FOUND},
      {u"no-such-folder/driverpreventioncopypatternpreview", ERROR_MOD_NOT_FOUND},
      {u"driverpreventioncopypatternpreview.", ERROR_MOD_NOT_FOUND},  // a trailing dot: no extension added
      {u"not-a-library", ERROR_BAD_EXE_FORMAT},
  };
  for (const FailedLoad &c : cases) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(WIDE(c.name)), nullptr) << std::string(c.name, c.name + 20);
    EXPECT_EQ(GetLastError(), c.error) << std::string(c.name, c.name + 20);
  }
  std::remove(kNotALibrary);
}

// A name without an extension gets the platform's, and the program's own
// folder is searched first.
TEST(Loader, LoadsThePluginByNameAndFindsItsExports) {
  HMODULE module = LoadLibraryW(WIDE(u"driverpreventioncopypatternpreview"));
  ASSERT_NE(module, nullptr) << GetLastError();
  EXPECT_NE(GetProcAddress(module, "KVT_CreateObject"), nullptr);
  EXPECT_NE(GetProcAddress(module, "KVT_PaintImage"), nullptr);
  EXPECT_NE(GetProcAddress(module, "KVT_ReleaseObject"), nullptr);
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(module, "KVT_Nothing"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  HMODULE again = LoadLibraryW(WIDE(u"driverpreventioncopypatternpreview"));
  EXPECT_EQ(again, module);  // one module, counted twice
  EXPECT_TRUE(FreeLibrary(again));
  EXPECT_NE(GetProcAddress(module, "KVT_PaintImage"), nullptr) << "freed while still loaded once";
  EXPECT_TRUE(FreeLibrary(module));
}

TEST(Loader, FreeingNothingFails) {
  SetLastError(0);
  EXPECT_FALSE(FreeLibrary(nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
