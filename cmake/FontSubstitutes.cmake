# The font substitution table, kept once as data in
# platform/font-substitutes.txt, made into a header for the code that
# compiles it in (the stand-in's font mapper, the tests that check both
# builds against it): target font_substitutes gives font_substitutes.h.
# cmake/wine-fonts.sh reads the same file for Wine.
set(font_substitutes_file ${PROJECT_SOURCE_DIR}/platform/font-substitutes.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${font_substitutes_file})
file(STRINGS ${font_substitutes_file} font_substitutes_lines ENCODING UTF-8)
set(FONT_SUBSTITUTES "")
foreach(line IN LISTS font_substitutes_lines)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  # Quotes and backslashes would end the literals; no face name has them.
  if(NOT line MATCHES "^([^=\"\\\\]+)=([^=\"\\\\]+)$")
    message(FATAL_ERROR "${font_substitutes_file}: not FACE=INSTALLED: ${line}")
  endif()
  string(APPEND FONT_SUBSTITUTES "    {u\"${CMAKE_MATCH_1}\", \"${CMAKE_MATCH_2}\"},\n")
endforeach()
set(font_substitutes_dir ${CMAKE_BINARY_DIR}/generated/font_substitutes)
file(CONFIGURE OUTPUT ${font_substitutes_dir}/font_substitutes.h CONTENT [=[
// Made by cmake/FontSubstitutes.cmake from platform/font-substitutes.txt:
// edit that file. The Windows faces users pick, as UTF-16, and the
// installed families that draw them, as UTF-8, in the file's order.
#pragma once

struct FontSubstitute {
  const char16_t *windowsFace;
  const char *installedFamily;
};

inline constexpr FontSubstitute kFontSubstitutes[] = {
@FONT_SUBSTITUTES@};
]=] @ONLY)
add_library(font_substitutes INTERFACE)
target_include_directories(font_substitutes INTERFACE ${font_substitutes_dir})
