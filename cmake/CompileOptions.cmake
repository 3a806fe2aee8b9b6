# Options shared by every target of both builds.
option(SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE -Wall -Wextra)
if(WIN32)
  target_compile_definitions(project_options INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
else()
  find_path(BOOST_INCLUDE_DIR boost/shared_ptr.hpp REQUIRED)
  target_include_directories(project_options SYSTEM INTERFACE ${BOOST_INCLUDE_DIR})
endif()
if(SANITIZE)
  target_compile_options(project_options INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow
    -fno-omit-frame-pointer)
  # float-cast-overflow is not part of "undefined" in GCC: without it an
  # unchecked double-to-int conversion goes unseen on x86-64.
  target_link_options(project_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# The library and the tests link Win32 as the platform gives it: the real
# system DLLs on Windows, the stand-in on Linux.
add_library(win32_api INTERFACE)
if(WIN32)
  target_link_libraries(win32_api INTERFACE gdi32 user32 kernel32)
else()
  target_link_libraries(win32_api INTERFACE platform)
endif()
