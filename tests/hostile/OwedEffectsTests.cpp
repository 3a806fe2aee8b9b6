// Both builds: what the ledger settles when a fault skipped the frames that
// owed it. The host DC's state changed for the copy comes back, whatever
// point of the reset the fault came at; and each owed release is settled on
// its own, so one that fails again (an exception; on Windows a second
// access violation) ends itself and never the others. The frames are
// skipped here by building their guards in storage that is never destroyed.
#include "CallLedger.h"
#include "DcState.h"
#include "DcStateSetters.h"
#include "PluginHost.h"
#include "renderer/HostCopyState.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

TEST(OwedEffects, TheHostDcStateOfASkippedCopyComesBack) {
  HostCanvas host(16, 16);
  HDC dc = host.dc();
  SetHostMappingAndColours(dc);
  const DcState before = DcStateOf(dc);
  alignas(DefaultCopyState) unsigned char storage[sizeof(DefaultCopyState)];
  {
    call_ledger::Call call;
    new (storage) DefaultCopyState(dc);
    ASSERT_EQ(GetMapMode(dc), MM_TEXT) << "reset for the copy";
    ASSERT_EQ(GetLayout(dc), 0u);
    call.ReleaseAfterFault();
  }
  const DcState after = DcStateOf(dc);
  EXPECT_EQ(after.mapMode, MM_ANISOTROPIC);
  EXPECT_EQ(after.layout, static_cast<DWORD>(LAYOUT_RTL));
  EXPECT_EQ(after.windowExtent.cx, 400);
  EXPECT_EQ(after.viewportOrigin.y, 4);
  EXPECT_EQ(after.text, RGB(12, 200, 40));
  EXPECT_EQ(after.background, RGB(90, 10, 160));
  EXPECT_EQ(after, before) << "every part as the host had it";
}

int settled[3];

void Count0(int &) { ++settled[0]; }
void Throws(int &) { throw std::runtime_error("a release that fails"); }
void Count2(int &) { ++settled[2]; }
#ifdef _WIN32
void Faults(int &) {
  volatile int *nowhere = nullptr;
  *nowhere = 1;
}
#endif

struct Failing {
  const char *what;
  size_t (*owe)(const int &);
};

const Failing kFailing[] = {
    {"an exception", &call_ledger::Owe<int, Throws>},
#ifdef _WIN32
    {"an access violation", &call_ledger::Owe<int, Faults>},
#endif
};

TEST(OwedEffects, AReleaseThatFailsEndsItselfAndNoOther) {
  for (const Failing &failing : kFailing) {
    SCOPED_TRACE(failing.what);
    settled[0] = settled[2] = 0;
    const int state = 0;
    call_ledger::Call call;
    call_ledger::Owe<int, Count0>(state);
    failing.owe(state);
    call_ledger::Owe<int, Count2>(state);
    call.ReleaseAfterFault();
    EXPECT_EQ(settled[2], 1) << "the release owed after the failing one";
    EXPECT_EQ(settled[0], 1) << "the release owed before it";
  }
}

// Forgotten releases are not run, and the ones still owed run latest first.
std::vector<int> order;
void First(int &) { order.push_back(1); }
void Second(int &) { order.push_back(2); }
void Third(int &) { order.push_back(3); }

TEST(OwedEffects, OnlyWhatIsStillOwedIsSettledLatestFirst) {
  order.clear();
  const int state = 0;
  call_ledger::Call call;
  call_ledger::Owe<int, First>(state);
  const size_t second = call_ledger::Owe<int, Second>(state);
  call_ledger::Owe<int, Third>(state);
  call_ledger::Forget(second);
  call.ReleaseAfterFault();
  EXPECT_EQ(order, (std::vector<int>{3, 1}));
}

}  // namespace
