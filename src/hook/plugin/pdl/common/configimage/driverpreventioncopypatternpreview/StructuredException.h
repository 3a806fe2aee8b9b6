// Structured exceptions (access violations, divisions by zero) as C++
// exceptions, so that the exports' catch-all handlers treat them like any
// other failure.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

class structured_exception : public std::exception {
public:
  structured_exception(DWORD code, const void *address);
  ~structured_exception() override;
  const char *what() const noexcept override;
  const void *address() const { return address_; }

private:
  const void *address_;
  std::string message_;
};

class access_violation : public structured_exception {
public:
  using structured_exception::structured_exception;
  const char *what() const noexcept override;
};

class divide_by_zero : public structured_exception {
public:
  using structured_exception::structured_exception;
  const char *what() const noexcept override;
};

// The translator: raises the class that the exception code calls for.
[[noreturn]] void TranslateStructuredException(unsigned int code, EXCEPTION_POINTERS *information);
