# Cross build for x86-64 Windows: clang front end, mingw-w64 headers and the
# libstdc++ of the posix-threads mingw g++, linked by lld with a static runtime
# so that the DLL imports only Windows system DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_RC_COMPILER llvm-rc)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})

file(GLOB mingw_gcc_dirs LIST_DIRECTORIES true /usr/lib/gcc/${triple}/*-posix)
list(GET mingw_gcc_dirs 0 mingw_gcc_dir)
set(mingw_cxx_include ${mingw_gcc_dir}/include/c++)

# Boost must come through a folder of its own: /usr/include would put the
# Linux C headers before mingw's. The folder lies in the build tree; the
# try_compile projects, which read this file again from folders of their
# own, are handed the build's folder instead of making another.
if(NOT WINDOWS_BOOST_ONLY_DIR)
  set(WINDOWS_BOOST_ONLY_DIR ${CMAKE_BINARY_DIR}/boost-only)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WINDOWS_BOOST_ONLY_DIR)
set(boost_only_dir ${WINDOWS_BOOST_ONLY_DIR})
if(NOT EXISTS ${boost_only_dir}/boost)
  file(MAKE_DIRECTORY ${boost_only_dir})
  file(CREATE_LINK /usr/include/boost ${boost_only_dir}/boost SYMBOLIC)
endif()

# clang defines __GXX_WEAK__ on this target and GCC does not; without this the
# link sees std::type_info::operator== twice.
set(CMAKE_CXX_FLAGS_INIT
  "-isystem ${mingw_cxx_include} -isystem ${mingw_cxx_include}/${triple} -isystem ${boost_only_dir} -D__GXX_TYPEINFO_EQUALITY_INLINE=0 -DUNICODE -D_UNICODE")
set(CMAKE_C_FLAGS_INIT "-DUNICODE -D_UNICODE")
set(link_init "-fuse-ld=lld -L${mingw_gcc_dir} -static -Wl,-Bstatic -lpthread")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${link_init}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${link_init}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${link_init}")

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Tests run under Wine, which wine-run.sh finds; the prefix belongs to the
# build tree.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
