// The library's exports compiled into this program, which links the library
// statically (the module target alone holds this file), so that the counting
// allocator sees every allocation a paint makes through them.
#include "Exports.cpp"
