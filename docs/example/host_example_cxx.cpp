// The C example host compiled as C++, so that the header and the example
// stay valid in both languages.
#include "host_example.c"
