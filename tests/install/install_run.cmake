# Installs BUILD_DIR into WORK_DIR/prefix and checks what a packager and a user rely on: the
# files under the prefix, --version, and a headless run of the installed executable started
# from an unrelated folder, with a drive C: of its own, that lays out C:\WERTOLAN from the
# installed tree (a marker file placed only there must arrive) and ends with exit code 0.

function(fail message)
  message(FATAL_ERROR "install_run_test: ${message}")
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere ${WORK_DIR}/home)
set(prefix ${WORK_DIR}/prefix)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("cmake --install failed (${rc}):\n${out}\n${err}")
endif()

include(GNUInstallDirs)
set(data ${prefix}/${CMAKE_INSTALL_DATADIR}/wertolan2)
foreach(file
    ${CMAKE_INSTALL_BINDIR}/wertolan2
    ${CMAKE_INSTALL_DATADIR}/wertolan2/wtflaga.ani
    ${CMAKE_INSTALL_DATADIR}/wertolan2/SYSDIR/_stop.bin
    ${CMAKE_INSTALL_DATADIR}/applications/wertolan2.desktop
    ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps/wertolan2.svg
    ${CMAKE_INSTALL_MANDIR}/man6/wertolan2.6)
  if(NOT EXISTS ${prefix}/${file})
    fail("${file} is missing under the prefix")
  endif()
endforeach()
set(program ${prefix}/${CMAKE_INSTALL_BINDIR}/wertolan2)

execute_process(COMMAND ${program} --version WORKING_DIRECTORY ${WORK_DIR}/elsewhere
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "wertolan2 ${EXPECTED_VERSION}\n")
  fail("--version gave exit code ${rc} and '${out}'")
endif()

file(WRITE ${data}/INSTALL.MRK "installed tree\n")
file(WRITE ${WORK_DIR}/run.txt "wait 3000 ms\nshot desktop\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK_DIR}/xdg HOME=${WORK_DIR}/home
          ${program} --headless --script ${WORK_DIR}/run.txt --shots shots
  WORKING_DIRECTORY ${WORK_DIR}/elsewhere
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("the installed program ended with ${rc}:\n${out}\n${err}")
endif()
if(NOT EXISTS ${WORK_DIR}/elsewhere/shots/desktop.png)
  fail("the run wrote no screenshot")
endif()
set(program_dir ${WORK_DIR}/xdg/wertolan2/C/WERTOLAN)
foreach(file INSTALL.MRK wtflaga.ani SYSDIR/_stop.bin)
  if(NOT EXISTS ${program_dir}/${file})
    fail("C:\\WERTOLAN lacks ${file}: the program did not lay it out from the installed tree")
  endif()
endforeach()
