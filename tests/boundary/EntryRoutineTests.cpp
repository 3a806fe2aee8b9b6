// Windows: what the entry routine leaves with the loader. A host's threads
// come and go all day; the plug-in asks, at process attach, not to be
// called for each of them. The loader keeps that request where a host
// cannot read it, so the test puts a counter in front of the module's entry
// point in the loader's list (at offset 0x38 of an x86-64 entry) and starts
// a thread. The loader refuses the request for a module with static
// thread-local storage (under Wine DisableThreadLibraryCalls answers FALSE,
// error 126, and the entry gets DLL_THREAD_ATTACH and DLL_THREAD_DETACH);
// while this module has a TLS directory the check is skipped, saying so.
// The detach work, the runtime's pool given back at unload, is measured by
// ModuleCycles in the hostile tests.
#include "PluginHost.h"

#include <gtest/gtest.h>

#ifdef _WIN32

#include <winternl.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

constexpr size_t kEntryPointOffset = 0x38;

using EntryPoint = BOOL(WINAPI *)(HINSTANCE, DWORD, LPVOID);
EntryPoint original = nullptr;
std::atomic<int> threadCalls{0};

BOOL WINAPI CountingEntry(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_THREAD_ATTACH || reason == DLL_THREAD_DETACH) ++threadCalls;
  return original(instance, reason, reserved);
}

// The loader's entry-point field of module's entry; null when not listed.
EntryPoint *EntryPointField(HMODULE module) {
  const PEB *peb = NtCurrentTeb()->ProcessEnvironmentBlock;
  const LIST_ENTRY *list = &peb->Ldr->InMemoryOrderModuleList;
  for (const LIST_ENTRY *link = list->Flink; link != list; link = link->Flink) {
    auto *entry = CONTAINING_RECORD(link, LDR_DATA_TABLE_ENTRY, InMemoryOrderLinks);
    if (entry->DllBase == module)
      return reinterpret_cast<EntryPoint *>(reinterpret_cast<char *>(entry) + kEntryPointOffset);
  }
  return nullptr;
}

DWORD TlsDirectorySize(HMODULE module) {
  const auto *base = reinterpret_cast<const char *>(module);
  const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
  const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS64 *>(base + dos->e_lfanew);
  return nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS].Size;
}

TEST(EntryRoutine, TurnsOffThreadNotifications) {
  Plugin();
  const std::string name = DefaultPluginPath();
  HMODULE plugin = GetModuleHandleA(name.c_str());
  ASSERT_NE(plugin, nullptr) << name;
  EntryPoint *field = EntryPointField(plugin);
  ASSERT_NE(field, nullptr);
  ASSERT_NE(*field, nullptr);
  original = *field;
  *field = CountingEntry;
  std::thread([] {}).join();
  *field = original;
  if (const DWORD tls = TlsDirectorySize(plugin))
    GTEST_SKIP() << "the module has a TLS directory (" << tls << " bytes), so the loader keeps calling it for "
                 << "every thread: " << threadCalls.load() << " calls for one thread";
  EXPECT_EQ(threadCalls.load(), 0) << "calls for a thread that came and went";
}

}  // namespace

#endif
