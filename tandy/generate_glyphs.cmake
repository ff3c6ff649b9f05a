# generate_glyphs.cmake — takes the 8 x 8 text glyphs of all 256 codes out of a VGA BIOS image.
#
# Run with cmake -DSOURCE=<bios image> -DOUTPUT=<generated .cpp> -P generate_glyphs.cmake.
# The table is found by its start: code 0 blank, then the smiling faces of codes 1 and 2. It must
# occur exactly once; anything else stops the build.

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${SOURCE}")
  message(FATAL_ERROR "glyphs: the BIOS image ${SOURCE} is missing (install the Debian package seabios)")
endif()

file(READ "${SOURCE}" image HEX)
string(LENGTH "${image}" image_length)
set(start "0000000000000000" "7e81a581bd99817e" "7effdbffc3e7ff7e")
string(JOIN "" start ${start})
set(table_length 4096)  # 256 glyphs of 8 bytes, two hex digits a byte

# Every byte-aligned occurrence of the start.
set(found "")
set(base 0)
set(rest "${image}")
while(TRUE)
  string(FIND "${rest}" "${start}" at)
  if(at EQUAL -1)
    break()
  endif()
  math(EXPR position "${base} + ${at}")
  math(EXPR odd "${position} % 2")
  if(odd EQUAL 0)
    list(APPEND found ${position})
  endif()
  math(EXPR base "${position} + 1")
  string(SUBSTRING "${image}" ${base} -1 rest)
endwhile()

list(LENGTH found count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "glyphs: the 8x8 glyph table starts ${count} times in ${SOURCE}; expected exactly once")
endif()
math(EXPR end "${found} + ${table_length}")
if(end GREATER image_length)
  message(FATAL_ERROR "glyphs: the 8x8 glyph table in ${SOURCE} is cut short")
endif()

string(SUBSTRING "${image}" ${found} ${table_length} table)
string(REGEX REPLACE "(................)" "    {\\1},\n" rows "${table}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," rows "${rows}")
math(EXPR offset "${found} / 2")
get_filename_component(source_name "${SOURCE}" NAME)

file(WRITE "${OUTPUT}.tmp"
"// text_glyphs.cpp — generated at build time from ${source_name} (offset ${offset}); do not edit.
#include \"tandy/text_glyphs.h\"

const uint8_t kTextGlyphs[256][8] = {
${rows}};
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
