# cmake -DSOURCE_DIR=DIR -P check_layers.cmake
# The arrows between the code folders: every #include line of every file under src/ and tools/
# names a header of its own folder or of a folder the table below lets it use. The layers call
# down only: platform <- text <- wheellib and ui <- tickets <- the screens <- shell <- varnw.
# The screen kit (ui) knows no wheel: it stands beside wheellib, and what draws for the wheel
# library (the unpacking screens) is in tickets. The draw history files (history_files) are a
# layer on wheellib below the history screens, used by histavo too.
# Among the screens, printing is the lowest (every report goes through it), win checking builds
# on it, and wheel play and the draw histories build on win checking without knowing each
# other; a screen that opens a screen of a folder beside or above it gets it from the shell.
# The command-line tools use no screen code. The wheel engine stands on wheellib beside the
# screens, in layers of its own: core <- constructions <- search <- make.
#
# Fails, naming each file, line and arrow, when a file includes against the table, includes a
# path with "..", or lies in a folder the table does not know; and, naming the files, when files
# include each other in a circle (a file and its header counting as one).
cmake_minimum_required(VERSION 3.25)

# layer(<unit> <folder> <units it may include>...): the unit is the path its headers are
# included by ("tools/helpc" for tools/helpc/help_compiler.h).
set(units "")
macro(layer unit folder)
  list(APPEND units ${unit})
  set(folder_${unit} ${folder})
  set(uses_${unit} ${ARGN})
endmacro()

set(kit platform text wheellib ui)
layer(platform      src/platform)
layer(text          src/text          platform)
layer(wheellib      src/wheellib      platform text)
layer(ui            src/ui            platform text)
layer(history_files src/history_files platform text wheellib)
layer(tickets       src/tickets       ${kit})
layer(print         src/print         ${kit} tickets)
layer(wincheck      src/wincheck      ${kit} tickets print)
layer(play          src/play          ${kit} tickets wincheck)
layer(history       src/history       ${kit} tickets print wincheck history_files)
layer(shell         src/shell         ${kit} tickets print wincheck play history history_files)
layer(varnw         src/varnw         ${kit} tickets print wincheck play history history_files
                                      shell)
layer(tavrin        src/tavrin        platform text wheellib)
layer(osmera        src/osmera        platform text wheellib)
# The wheel engine: the wheel and its checks, the designs built on them, the searches that use
# both, and making a wheel on top; wheelgen and ZAZAREZ are its front ends.
set(engine wheels/core wheels/constructions wheels/search wheels/make)
layer(wheels/core   src/wheels/core   platform text wheellib)
layer(wheels/constructions src/wheels/constructions platform text wheellib wheels/core)
layer(wheels/search src/wheels/search platform text wheellib wheels/core wheels/constructions)
layer(wheels/make   src/wheels/make   platform text wheellib wheels/core wheels/constructions
                                      wheels/search)
layer(wheelgen      tools/wheelgen    platform text wheellib ${engine})
layer(histavo       tools/histavo     platform text wheellib history_files)
layer(korprint      tools/korprint    platform text)
layer(tools/helpc   tools/helpc       platform text)
# ZAZAREZ.EXE is a screen program of its own: the kit and the wheel engine; it adds its wheel
# to a library with the wheel library's append, as TAVRIN does.
layer(zazarez       tools/zazarez     ${kit} ${engine})

set(problems "")
foreach(unit IN LISTS units)
  set(folder ${folder_${unit}})
  file(GLOB own LIST_DIRECTORIES false ${SOURCE_DIR}/${folder}/*.cc ${SOURCE_DIR}/${folder}/*.h)
  if(NOT own)
    string(APPEND problems "\n  ${folder}: no source files (is SOURCE_DIR the project?)")
  endif()
  set(unit_of_${folder} ${unit})
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/src/*.cc ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/tools/*.cc ${SOURCE_DIR}/tools/*.h)
set(include_count 0)
foreach(source IN LISTS sources)
  get_filename_component(folder ${source} DIRECTORY)
  if(NOT DEFINED unit_of_${folder})
    string(APPEND problems "\n  ${source}: its folder ${folder} has no place in the layers")
    continue()
  endif()
  set(unit ${unit_of_${folder}})
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    math(EXPR include_count "${include_count} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      string(APPEND problems "\n  ${source}: an include this check cannot read: ${line}")
      continue()
    endif()
    set(quoted ${CMAKE_MATCH_1})
    set(path ${CMAKE_MATCH_2})
    if(path MATCHES "(^|/)\\.\\.(/|$)")
      string(APPEND problems "\n  ${source}: includes ${path} by a path with \"..\"")
      continue()
    endif()
    get_filename_component(included ${path} DIRECTORY)
    if(included STREQUAL "")
      continue()  # a header beside the file, or a system header
    endif()
    if(NOT included IN_LIST units)
      if(quoted STREQUAL "\"")
        string(APPEND problems "\n  ${source}: includes ${path}, which is in no folder of the layers")
      endif()
      continue()  # <sys/stat.h> and the like
    endif()
    if(NOT included STREQUAL unit AND NOT included IN_LIST uses_${unit})
      string(APPEND problems "\n  ${source}: includes ${path}: ${unit} may not use ${included}")
    endif()
    # For the circles below: a file and its header are one node, named without the extension.
    string(REGEX REPLACE "\\.[^./]+$" "" from ${source})
    string(REGEX REPLACE "^${included}/" "${folder_${included}}/" to ${path})
    string(REGEX REPLACE "\\.[^./]+$" "" to ${to})
    if(NOT from STREQUAL to)
      list(APPEND nodes ${from})
      list(APPEND needs_${from} ${to})
      list(APPEND needed_by_${to} ${from})
    endif()
  endforeach()
endforeach()

# No circle of files: take away, again and again, the files that need no file left and the
# files that no file left needs; what stays lies on a circle or between circles.
list(REMOVE_DUPLICATES nodes)
set(left ${nodes})
set(changed TRUE)
while(changed)
  set(changed FALSE)
  set(still "")
  foreach(node IN LISTS left)
    set(needs_left FALSE)
    foreach(next IN LISTS needs_${node})
      if(NOT gone_${next} AND next IN_LIST nodes)
        set(needs_left TRUE)
        break()
      endif()
    endforeach()
    set(needed_left FALSE)
    foreach(previous IN LISTS needed_by_${node})
      if(NOT gone_${previous})
        set(needed_left TRUE)
        break()
      endif()
    endforeach()
    if(needs_left AND needed_left)
      list(APPEND still ${node})
    else()
      set(gone_${node} TRUE)
      set(changed TRUE)
    endif()
  endforeach()
  set(left ${still})
endwhile()
if(left)
  list(JOIN left ", " circle)
  string(APPEND problems "\n  a circle of files that include each other: ${circle}")
endif()

if(problems)
  message(FATAL_ERROR "Includes against the layers:${problems}")
endif()
list(LENGTH sources file_count)
message(STATUS "${file_count} files, ${include_count} includes: every one calls down the layers")
