// The host's floating-point environment, as some application runtimes set
// it: exceptions unmasked, another rounding mode. Every export computes in
// its own environment and gives the host's back, flags and all; the answers
// and pictures are those of the default environment.
#include "PluginHost.h"
#include "settings/ParseSettingInt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct FpState {
  uint16_t control = 0;  // x87 control word
  uint16_t status = 0;   // x87 status word (flags)
  uint32_t mxcsr = 0;
  bool operator==(const FpState &other) const {
    return control == other.control && status == other.status && mxcsr == other.mxcsr;
  }
};

std::ostream &operator<<(std::ostream &out, const FpState &s) {
  char text[64];
  std::snprintf(text, sizeof text, "x87 control %04x status %04x, mxcsr %08x", s.control, s.status, s.mxcsr);
  return out << text;
}

// FNSTENV masks the x87 exceptions as it stores; the image goes straight
// back so that reading changes nothing.
FpState Read() {
  alignas(16) uint8_t image[28];
  FpState state;
  __asm__ volatile("fnstenv %0\n\tfldenv %0" : "+m"(image) : : "memory");
  std::memcpy(&state.control, image, 2);
  std::memcpy(&state.status, image + 4, 2);
  __asm__ volatile("stmxcsr %0" : "=m"(state.mxcsr) : : "memory");
  state.status &= 0x3F;  // the flags; the rest is the unit's busy state and stack top
  return state;
}

void Write(const FpState &state) {
  alignas(16) uint8_t image[28];
  __asm__ volatile("fnstenv %0" : "=m"(image) : : "memory");
  std::memcpy(image, &state.control, 2);
  uint16_t status = 0;
  std::memcpy(&status, image + 4, 2);
  status = static_cast<uint16_t>((status & ~0x3F) | state.status);
  std::memcpy(image + 4, &status, 2);
  __asm__ volatile("fldenv %0" : : "m"(image) : "memory");
  __asm__ volatile("ldmxcsr %0" : : "m"(state.mxcsr) : "memory");
}

constexpr uint16_t kX87Masks = 0x3F, kX87Rounding = 0x0C00;
constexpr uint32_t kSseMasks = 0x1F80, kSseRounding = 0x6000, kSseFlags = 0x3F;

// Rounding as both units encode it: 0 nearest, 1 down, 2 up, 3 toward zero.
FpState WithRounding(FpState state, unsigned mode) {
  state.control = static_cast<uint16_t>((state.control & ~kX87Rounding) | (mode << 10));
  state.mxcsr = (state.mxcsr & ~kSseRounding) | (mode << 13);
  return state;
}

FpState Unmasked(FpState state) {
  state.control = static_cast<uint16_t>(state.control & ~kX87Masks);
  state.mxcsr &= ~kSseMasks;
  return state;
}

struct Environment {
  const char *what;
  FpState state;
};

std::vector<Environment> HostEnvironments(const FpState &standard) {
  FpState flagged = standard;
  flagged.mxcsr |= kSseFlags;
  flagged.status = 0x20;  // precision, as a host's own arithmetic leaves it
  FpState single = standard;
  single.control = static_cast<uint16_t>(standard.control & ~0x0300);  // x87 precision: 24 bits
  FpState flushing = standard;
  flushing.mxcsr |= 0x8040;  // flush to zero, denormals are zero
  return {{"exceptions unmasked", Unmasked(standard)},
          {"x87 single precision", single},
          {"flush to zero", flushing},
          {"round down", WithRounding(standard, 1)},
          {"round up", WithRounding(standard, 2)},
          {"round toward zero", WithRounding(standard, 3)},
          {"unmasked, toward zero", Unmasked(WithRounding(standard, 3))},
          {"unmasked, round up", Unmasked(WithRounding(standard, 2))},
          {"flags already set", flagged}};
}

struct Scene {
  const char *what;
  std::vector<std::pair<std::u16string, std::u16string>> settings;
};

const std::vector<Scene> &Scenes() {
  static const std::vector<Scene> scenes = {
      {"angle past the int range", {{u"documentsize_x", u"2100"}, {u"documentsize_y", u"2970"},
                                    {u"texttype", u"loginname"}, {u"angle", u"2147483647.5"}}},
      {"tiled, turned, halves", {{u"documentsize_x", u"2100.5"}, {u"documentsize_y", u"2970"},
                                 {u"texttype", u"printjobname"}, {u"size", u"36.5"}, {u"angle", u"-30.5"},
                                 {u"linespace", u"2.5"}, {u"repeat", u"repeatandrotatecarriagereturn"}}},
      {"cut-out, huge numbers", {{u"documentsize_x", u"1e308"}, {u"documentsize_y", u"-1e400"},
                                 {u"text", u"x"}, {u"size", u"1e30"}, {u"outline", u"on"}}},
      {"landscape, small size", {{u"documentsize_x", u"2100"}, {u"documentsize_y", u"2970"},
                                 {u"orientation", u"landscape"}, {u"texttype", u"printjobtime"},
                                 {u"size", u"0.49"}, {u"angle", u"45"}}},
  };
  return scenes;
}

struct Outcome {
  int answer = -1;
  std::vector<uint32_t> pixels;
  bool operator==(const Outcome &other) const { return answer == other.answer && pixels == other.pixels; }
};

// Each export runs with the host's environment set just before it and read
// just after it, with nothing of the test's in between.
Outcome PaintUnder(const FpState &host, const Scene &scene, FpState &seenAfter, bool &createKept,
                   bool &releaseKept) {
  const FpState standard = Read();
  SettingList list;
  for (const auto &[name, value] : scene.settings) list.Add(name, value);
  HostCanvas canvas(150, 200);
  Outcome outcome;
  Write(host);
  void *preview = Plugin().createObject();
  const FpState afterCreate = Read();
  outcome.answer = Plugin().paintImage(preview, list.head(), canvas.dc());
  seenAfter = Read();
  Plugin().releaseObject(preview);
  const FpState afterRelease = Read();
  Write(standard);
  createKept = afterCreate == host;
  releaseKept = afterRelease == host;
  outcome.pixels.assign(canvas.bits(), canvas.bits() + 150 * 200);
  return outcome;
}

TEST(HostFloatingPoint, SamePicturesAndAnswersAndTheHostsStateComesBack) {
  const FpState standard = Read();
  for (const Scene &scene : Scenes()) {
    SCOPED_TRACE(scene.what);
    FpState after;
    bool createKept = false, releaseKept = false;
    const Outcome reference = PaintUnder(standard, scene, after, createKept, releaseKept);
    ASSERT_GE(reference.answer, 0);
    for (const Environment &host : HostEnvironments(standard)) {
      SCOPED_TRACE(host.what);
      const Outcome outcome = PaintUnder(host.state, scene, after, createKept, releaseKept);
      EXPECT_EQ(outcome.answer, reference.answer);
      EXPECT_TRUE(outcome == reference) << "the picture differs";
      EXPECT_EQ(after, host.state) << "after KVT_PaintImage";
      EXPECT_TRUE(createKept) << "after KVT_CreateObject";
      EXPECT_TRUE(releaseKept) << "after KVT_ReleaseObject";
      std::printf("%-24s %-22s answer %d (default %d), picture %s, host state %s\n", scene.what, host.what,
                  outcome.answer, reference.answer, outcome == reference ? "same" : "DIFFERENT",
                  after == host.state && createKept && releaseKept ? "kept" : "CHANGED");
    }
  }
}

// The number reading alone, called as the library calls it, with the
// invalid-operation exception unmasked: texts past the int range answer
// the minimum without converting out of range.
TEST(HostFloatingPoint, NumberReadingTestsTheRangeBeforeConverting) {
  const FpState standard = Read();
  FpState invalidUnmasked = standard;
  invalidUnmasked.control = static_cast<uint16_t>(standard.control & ~0x01);
  invalidUnmasked.mxcsr = standard.mxcsr & ~0x0080u;
  const struct {
    const char16_t *text;
    int expected;
  } cases[] = {{u"2147483647.5", INT32_MIN}, {u"-2147483648.5", INT32_MIN}, {u"1e308", INT32_MIN},
               {u"-1e400", INT32_MIN},       {u"2147483647.4", INT32_MAX}, {u"-2147483648.4", INT32_MIN},
               {u"12.5", 13}};
  for (const auto &c : cases) {
    const WideString text(reinterpret_cast<const WCHAR *>(c.text));
    Write(invalidUnmasked);
    const int value = ParseSettingInt(text);
    Write(standard);
    EXPECT_EQ(value, c.expected);
  }
}

}  // namespace
