# What `make install PREFIX=...` (cmake --install) puts in place: the programs in bin/ with
# varnw-demo, the help file, the sample libraries and draw histories, the print program and the
# wheel generator ZAZAREZ.EXE in share/wheeling-suite/, the manual pages in share/man/man1 and
# man5.
include(GNUInstallDirs)

set(WHEEL_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/wheeling-suite)
# varnw-demo finds the share directory from where it is installed itself.
file(RELATIVE_PATH WHEEL_SHARE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/wheeling-suite)

install(TARGETS varnw tavrin osmera wheelgen histavo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
configure_file(${PROJECT_SOURCE_DIR}/samples/varnw-demo.sh.in ${CMAKE_BINARY_DIR}/varnw-demo @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/varnw-demo DESTINATION ${CMAKE_INSTALL_BINDIR})

set(programs_out ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
install(FILES
          ${programs_out}/VARNW.HLP
          ${programs_out}/PICK6.WLB ${programs_out}/PICK5.WLB ${programs_out}/PICK4.WLB
          ${programs_out}/LOTTO649.SLH ${programs_out}/PWRBALL.SLH
          ${PROJECT_SOURCE_DIR}/samples/prepare_demo.sh
        DESTINATION ${WHEEL_SHARE_DIR})
install(TARGETS korprint RUNTIME DESTINATION ${WHEEL_SHARE_DIR})
install(PROGRAMS ${programs_out}/ZAZAREZ.EXE DESTINATION ${WHEEL_SHARE_DIR})

# The pages in man/ are whole manual pages that read as they are (man -l man/varnw.1.in), the
# suite's version written in their title line. The build writes each into build/man with the
# version of this build in that line, so that a built page is right even before the pages in
# man/ are brought up to a new version (the install test checks that they are).
file(GLOB man_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.in)
foreach(source IN LISTS man_sources)
  get_filename_component(page ${source} NAME_WLE)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  string(REGEX REPLACE "\"wheeling suite [^\"]*\"" "\"wheeling suite ${PROJECT_VERSION}\""
         text "${text}")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/man/${page} CONTENT "${text}" @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
