// Built into the sanitizer builds only: fontconfig loses a few hundred bytes
// of its configuration parse, once per process; that is its leak, not a
// drawing object of ours.
extern "C" __attribute__((visibility("default"))) const char *__lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
