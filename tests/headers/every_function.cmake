# Turns the compiler's list of every function the public headers declare
# (GCC's -aux-info of a file that includes them all) into a C program that
# takes each one's address, and a list of their names. Linked with a library,
# the program proves that every declared function is defined there; run, it
# checks that no address is NULL. NAMES gets "name|header" lines.
#   cmake -DDECLARATIONS=<aux-info file> -DINCLUDE_DIR=<xlayer/include>
#         -DPROGRAM=<.c to write> -DNAMES=<.txt to write> -P every_function.cmake
cmake_minimum_required(VERSION 3.21)
file(STRINGS "${DECLARATIONS}" lines)
set(names)
set(pairs)
foreach(line IN LISTS lines)
  # "/* <header>:<line>:NC */ extern <declaration>;" for each declaration.
  if(NOT line MATCHES "^/\\* ([^:]+):[0-9]+:[A-Z]+ \\*/ (.*)$")
    continue()
  endif()
  set(header "${CMAKE_MATCH_1}")
  set(declaration "${CMAKE_MATCH_2}")
  string(FIND "${header}" "${INCLUDE_DIR}/" at)
  if(NOT at EQUAL 0)
    continue()  # the C library's, through the headers' includes
  endif()
  # A function returning a function pointer is "(*name (...)) (...)".
  if(declaration MATCHES "\\(\\*([A-Za-z_][A-Za-z0-9_]*) \\(")
    set(name "${CMAKE_MATCH_1}")
  elseif(declaration MATCHES "([A-Za-z_][A-Za-z0-9_]*) \\(")
    set(name "${CMAKE_MATCH_1}")
  else()
    message(FATAL_ERROR "no function name in: ${line}")
  endif()
  get_filename_component(header_name "${header}" NAME)
  if(NOT name IN_LIST names)
    list(APPEND names "${name}")
    list(APPEND pairs "${name}|${header_name}")
  endif()
endforeach()
list(SORT names)
list(SORT pairs)
list(LENGTH names count)
if(count LESS 100)
  message(FATAL_ERROR "only ${count} functions found in ${DECLARATIONS}")
endif()

set(entries "")
foreach(name IN LISTS names)
  string(APPEND entries "    {\"${name}\", (AnyFunction)${name}},\n")
endforeach()
file(WRITE "${PROGRAM}" "/* Made by every_function.cmake from the public headers: do not edit. */
#include \"every_header.h\"

#include <stdio.h>

typedef void (*AnyFunction)(void);

static const struct {
    const char *name;
    AnyFunction address;
} every_function[] = {
${entries}};

int main(void) {
    size_t i, missing = 0, count = sizeof every_function / sizeof every_function[0];
    for (i = 0; i < count; ++i)
        if (!every_function[i].address) {
            fprintf(stderr, \"%s has no address\\n\", every_function[i].name);
            ++missing;
        }
    printf(\"%u functions declared, %u without an address\\n\", (unsigned)count, (unsigned)missing);
    return missing ? 1 : 0;
}
")
# Written every time, so that it is newer than the headers it was made from:
# the build then runs this once, not once per program that uses it.
string(REPLACE ";" "\n" lines_out "${pairs}")
file(WRITE "${NAMES}" "${lines_out}\n")
