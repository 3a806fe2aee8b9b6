// The three exception classes and the translator that raises them.
#include "StructuredException.h"

#include <cstdio>

namespace {

// Lowercase hex without padding, joined to the text with no space: 0xC000001D ends as
// "Exception0xc000001d" and a newline. A 32-bit code needs at most eight digits and the
// terminator, so 16 characters suffice.
std::string MessageFor(DWORD code) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%x", static_cast<unsigned>(code));
  return std::string("unspecified Structured Exception") + "0x" + digits + "\n";
}

}  // namespace

// The message is built here so that what() need not allocate; its pointer lasts only as long as
// the exception object.
structured_exception::structured_exception(DWORD code, const void *address)
    : address_(address), message_(MessageFor(code)) {}

structured_exception::~structured_exception() = default;

const char *structured_exception::what() const noexcept { return message_.c_str(); }
const char *access_violation::what() const noexcept { return "access violation"; }
const char *divide_by_zero::what() const noexcept { return "divide by zero"; }

void TranslateStructuredException(unsigned int code, EXCEPTION_POINTERS *information) {
  // Either pointer may be null; the address is then null too.
  const void *address = information && information->ExceptionRecord ? information->ExceptionRecord->ExceptionAddress
                                                                     : nullptr;
  switch (code) {
  case EXCEPTION_ACCESS_VIOLATION:
    throw access_violation(code, address);
  case EXCEPTION_FLT_DIVIDE_BY_ZERO:
  case EXCEPTION_INT_DIVIDE_BY_ZERO:
    throw divide_by_zero(code, address);
  default:
    throw structured_exception(code, address);
  }
}
