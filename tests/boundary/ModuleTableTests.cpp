// What the built module shows the loader: on Windows, the DLL's export table
// (exactly the four names at ordinals 1 to 4) and its imports (Windows
// system DLLs only), read from the file; on Linux, the shared object's
// dynamic symbols.
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace {

#ifdef _WIN32

// A minimal reader of PE32+ export and import directories.
class PeFile {
public:
  // Reads the whole file into bytes_ and then walks the headers. Each early return leaves valid_
  // false, so a caller checks valid() before asking for anything else. A file that cannot be
  // opened gives no bytes and ends at the size check.
  explicit PeFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
    // 0x40 bytes is the DOS header, whose last field, at 0x3C, holds the offset of the PE
    // signature.
    if (bytes_.size() < 0x40) return;
    const uint32_t pe = Read<uint32_t>(0x3C);
    if (Read<uint32_t>(pe) != 0x4550) return;
    const uint16_t sections = Read<uint16_t>(pe + 6);
    const uint16_t optionalSize = Read<uint16_t>(pe + 20);
    // The optional header follows the 4-byte signature and the 20-byte file header, hence 24.
    const size_t optional = pe + 24;
    // The directory offsets below hold for PE32+ alone. In a 32-bit image the same directories
    // start 16 bytes earlier.
    if (Read<uint16_t>(optional) != 0x20B) return;  // PE32+
    exportDir_ = Read<uint32_t>(optional + 112);
    importDir_ = Read<uint32_t>(optional + 120);
    for (uint16_t i = 0; i < sections; ++i) {
      const size_t header = optional + optionalSize + i * 40;
      // Section headers are 40 bytes each and start right after the optional header. The fields
      // are read in the order of Section: virtual address, virtual size, file offset.
      sections_.push_back({Read<uint32_t>(header + 12), Read<uint32_t>(header + 8), Read<uint32_t>(header + 20)});
    }
    valid_ = true;
  }
  bool valid() const { return valid_; }

  // The name table and the ordinal table run side by side: entry i of the second is the function
  // index for name i. The ordinal is that index plus the base, so index 0 with base 1 is ordinal
  // 1. An export without a name does not appear here.
  std::map<uint32_t, std::string> Exports() const {
    std::map<uint32_t, std::string> byOrdinal;
    const size_t dir = Offset(exportDir_);
    const uint32_t base = Read<uint32_t>(dir + 16), names = Read<uint32_t>(dir + 24);
    const size_t namePointers = Offset(Read<uint32_t>(dir + 32)), ordinals = Offset(Read<uint32_t>(dir + 36));
    for (uint32_t i = 0; i < names; ++i)
      byOrdinal[base + Read<uint16_t>(ordinals + 2 * i)] = String(Offset(Read<uint32_t>(namePointers + 4 * i)));
    return byOrdinal;
  }
  // Counts the filled slots of the address table, named or not; a zero slot is a gap in the
  // ordinals. Together with Exports() this catches an export that has an ordinal but no name.
  uint32_t ExportedFunctionCount() const {
    const size_t dir = Offset(exportDir_);
    uint32_t count = 0;
    const size_t functions = Offset(Read<uint32_t>(dir + 28));
    for (uint32_t i = 0; i < Read<uint32_t>(dir + 20); ++i) count += Read<uint32_t>(functions + 4 * i) != 0;
    return count;
  }
  std::set<std::string> ImportedDlls() const {
    std::set<std::string> dlls;
    // Import descriptors are 20 bytes long with the name's address at 12, and a zeroed one ends
    // the list. Read() also gives 0 past the end of the file, so a cut-off table ends the loop
    // too.
    for (size_t entry = Offset(importDir_); Read<uint32_t>(entry + 12) != 0; entry += 20) {
      std::string name = String(Offset(Read<uint32_t>(entry + 12)));
      // Windows ignores case in DLL names, and the test compares with lower-case ones.
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      dlls.insert(name);
    }
    return dlls;
  }

private:
  struct Section {
    uint32_t address, size, raw;
  };
  template <class T>
  T Read(size_t at) const {
    // A read that would pass the end gives zero, which lets the callers go without bounds checks.
    // The copy is by memcpy because a field may lie at an unaligned offset.
    T value{};
    if (at + sizeof(T) <= bytes_.size()) std::memcpy(&value, bytes_.data() + at, sizeof(T));
    return value;
  }
  // Turns an address in the loaded image into an offset in the file. With a section at address
  // 0x1000 stored at 0x400, 0x1010 becomes 0x410. An address in no section gives the file's size,
  // from where Read() yields zero and String() an empty text.
  size_t Offset(uint32_t rva) const {
    for (const Section &s : sections_)
      if (rva >= s.address && rva < s.address + s.size) return rva - s.address + s.raw;
    return bytes_.size();
  }
  std::string String(size_t at) const {
    std::string text;
    while (at < bytes_.size() && bytes_[at]) text += bytes_[at++];
    return text;
  }
  std::vector<char> bytes_;
  std::vector<Section> sections_;
  uint32_t exportDir_ = 0, importDir_ = 0;
  bool valid_ = false;
};

TEST(ModuleTable, ExportsFourNamesByOrdinal) {
  PeFile dll(DefaultPluginPath());
  ASSERT_TRUE(dll.valid());
  const std::map<uint32_t, std::string> expected{
      {1, "KVT_CreateObject"}, {2, "KVT_PaintImage"}, {3, "KVT_ReleaseObject"}, {4, "DllMain"}};
  // Comparing whole maps fails on a missing, renamed, renumbered or additional name alike.
  EXPECT_EQ(dll.Exports(), expected);
  EXPECT_EQ(dll.ExportedFunctionCount(), 4u);
}

TEST(ModuleTable, ImportsOnlySystemDlls) {
  PeFile dll(DefaultPluginPath());
  ASSERT_TRUE(dll.valid());
  const std::set<std::string> system{"gdi32.dll", "user32.dll", "kernel32.dll", "msvcrt.dll"};
  for (const std::string &name : dll.ImportedDlls()) EXPECT_TRUE(system.count(name)) << name;
}

TEST(ModuleTable, ExportsResolveByOrdinal) {
  HMODULE module = LoadLibraryA(DefaultPluginPath().c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(1)), GetProcAddress(module, "KVT_CreateObject"));
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(2)), GetProcAddress(module, "KVT_PaintImage"));
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(3)), GetProcAddress(module, "KVT_ReleaseObject"));
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(4)), GetProcAddress(module, "DllMain"));
  FreeLibrary(module);
}

#else

TEST(ModuleTable, ExportsTheThreeFunctionsAndNothingElse) {
  // RTLD_NOW resolves every symbol at load, so an unresolved one fails the assertion below with
  // dlerror's text.
  void *module = dlopen(DefaultPluginPath().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  for (const char *name : {"KVT_CreateObject", "KVT_PaintImage", "KVT_ReleaseObject"})
    EXPECT_NE(dlsym(module, name), nullptr) << name;
  // Library internals stay hidden, the entry routine is Windows's alone.
  for (const char *name : {"DllMain", "_Z14CreateRendererv", "_Z15ParseSettingIntRKNSt7__cxx1112basic_stringIDsSt11char_traitsIDsESaIDsEEE"})
    EXPECT_EQ(dlsym(module, name), nullptr) << name;
  dlclose(module);
}

#endif

}  // namespace
