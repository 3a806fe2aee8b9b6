// Both builds: the ledger settles the drawing-object guards whose
// destructors never ran, as a structured fault leaves them. The guards are
// built in storage that is never destroyed, which is what the unwinding to
// the barrier does to them; on Windows a real fault is planted as well
// (FaultLedgerTests.cpp).
#include "CallLedger.h"
#include "PluginHost.h"
#include "RequiredChecks.h"
#include "renderer/ScopedGdi.h"

#include <gtest/gtest.h>

#include <new>

namespace {

template <class Guard>
struct Abandoned {
  alignas(Guard) unsigned char storage[sizeof(Guard)];
  template <class... Arguments>
  Guard *Make(Arguments... arguments) {
    return new (storage) Guard(arguments...);
  }
};

TEST(SkippedGuards, AreSettled) {
  HostCanvas host(8, 8);
  const HGDIOBJ hostBrush = GetCurrentObject(host.dc(), OBJ_BRUSH);
  const long before = LiveDrawingObjects();
  HGDIOBJ brush = nullptr, region = nullptr, dc = nullptr;
  Abandoned<ScopedDc> work;
  Abandoned<ScopedObject> madeBrush, madeRegion;
  Abandoned<ScopedSelection> selection;
  Abandoned<ScopedClip> clipping;
  {
    call_ledger::Call call;
    dc = work.Make(CreateCompatibleDC(nullptr))->get();
    brush = madeBrush.Make(CreateSolidBrush(0x00FF00))->get();
    region = madeRegion.Make(CreateRectRgn(0, 0, 2, 2))->get();
    selection.Make(host.dc(), brush);
    clipping.Make(host.dc(), static_cast<HRGN>(region));
    ASSERT_EQ(GetCurrentObject(host.dc(), OBJ_BRUSH), brush);
    RECT clipped{};
    GetClipBox(host.dc(), &clipped);
    ASSERT_EQ(clipped.right, 2);
    call.ReleaseAfterFault();
  }
  EXPECT_EQ(GetCurrentObject(host.dc(), OBJ_BRUSH), hostBrush) << "the selection is undone";
  RECT box{};
  GetClipBox(host.dc(), &box);
  EXPECT_EQ(box.right, 8) << "the clip is gone: the whole bitmap is drawable";
  EXPECT_EQ(GetObjectType(brush), 0u) << "deselected, then deleted";
  EXPECT_EQ(GetObjectType(region), 0u);
  EXPECT_EQ(GetObjectType(dc), 0u);
  if (before < 0) SKIP_WITHOUT_OBJECT_COUNTS();
  EXPECT_EQ(LiveDrawingObjects(), before);
}

TEST(SkippedGuards, GuardsThatEndedOweNothing) {
  HostCanvas host(8, 8);
  const HGDIOBJ hostBrush = GetCurrentObject(host.dc(), OBJ_BRUSH);
  HGDIOBJ kept = CreateSolidBrush(0xFF0000);
  {
    call_ledger::Call call;
    { ScopedObject ended(CreateSolidBrush(0x0000FF)); }
    { ScopedSelection ended(host.dc(), kept); }
    // Selected for good, outside any guard: a release still owed by the
    // ended selection would put the host's brush back.
    SelectObject(host.dc(), kept);
    call.ReleaseAfterFault();
  }
  EXPECT_EQ(GetCurrentObject(host.dc(), OBJ_BRUSH), kept);
  EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_BRUSH));
  SelectObject(host.dc(), hostBrush);
  DeleteObject(kept);
}

}  // namespace
