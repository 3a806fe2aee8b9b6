// x86-64 only, in the instructions themselves: the C runtime's controls
// differ between the builds and do not reach the x87 status word.
#include "FloatingPointEnvironment.h"

namespace {

// All six exceptions masked, round to nearest; the precision is the one the
// platform's own threads start with.
#ifdef _WIN32
constexpr uint16_t kX87Control = 0x027F;
#else
constexpr uint16_t kX87Control = 0x037F;
#endif
// All exceptions masked, round to nearest, flags clear, no flush to zero.
constexpr uint32_t kMxcsr = 0x1F80;

}  // namespace

FloatingPointEnvironment::FloatingPointEnvironment() {
  // FNSTENV masks every x87 exception as it stores, so nothing pending in the
  // host's status word can fire on our first x87 instruction.
  __asm__ volatile("fnstenv %0" : "=m"(x87_) : : "memory");
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr_) : : "memory");
  const uint16_t control = kX87Control;
  const uint32_t mxcsr = kMxcsr;
  __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(control) : "memory");
  __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
}

FloatingPointEnvironment::~FloatingPointEnvironment() {
  // The host's status flags come back as they were, so an exception it had
  // unmasked does not fire at its next instruction for a flag of ours.
  __asm__ volatile("fldenv %0" : : "m"(x87_) : "memory");
  __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr_) : "memory");
}
