# SPDX-License-Identifier: GPL-3.0-or-later
# What the Windows cross build adds: the wmain entry point, Wine as the
# emulator that runs its programs here, and GoogleTest built from source.

# Programs whose entry point is wmain (UTF-16 arguments) link this.
add_library(plumdeck_wmain INTERFACE)
target_link_options(plumdeck_wmain INTERFACE -municode)

# The holder named in every program's version resource and the installer's.
set(PLUMDECK_COPYRIGHT "Copyright (C) 2026 The Plumdeck developers")

# Gives the program target its version resource (packaging/windows/version.rc.in),
# with its file name and what it is.
function(plumdeck_version_resource target description)
    enable_language(RC)
    set(PLUMDECK_RC_NAME ${target})
    set(PLUMDECK_RC_DESCRIPTION ${description})
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()

if(CMAKE_CROSSCOMPILING)
    # ctest and gtest_discover_tests start every program through this script,
    # with the Wine prefix, HOME and lock under build/wine/. Run programs by
    # hand with build/wine-run PROGRAM.exe, map a drive with
    # build/wine-run --map-drive E: FOLDER.
    set(PLUMDECK_WINE_RUN ${PROJECT_BINARY_DIR}/wine-run)
    file(CONFIGURE OUTPUT ${PLUMDECK_WINE_RUN}.in CONTENT [[
#!/bin/sh
PLUMDECK_WINE_ROOT='@PROJECT_BINARY_DIR@/wine' exec '@PROJECT_SOURCE_DIR@/cmake/wine-run.sh' "$@"
]] @ONLY)
    file(COPY_FILE ${PLUMDECK_WINE_RUN}.in ${PLUMDECK_WINE_RUN} ONLY_IF_DIFFERENT)
    file(CHMOD ${PLUMDECK_WINE_RUN} PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PLUMDECK_WINE_RUN})

    # Debian ships no GoogleTest for mingw, only its source.
    if(PLUMDECK_TESTS)
        set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
        set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
        set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
        add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
        # GoogleTest's own build names its targets GTest::gtest and GTest::gtest_main.
        include(GoogleTest)
    endif()
endif()

# The system DLLs a program started from the player imports, other than
# kernel32 and the C runtime, are loaded on first call, not with the
# program: by then the program has restricted the search for libraries to
# the system folder (platform/win32/librarysearch.h), so neither they nor
# the libraries they load in turn can be taken from a planted file beside
# the program. plumdeck_delay_imports(TARGET DLL...) links TARGET so.
function(plumdeck_delay_imports target)
    foreach(dll IN LISTS ARGN)
        set(lib ${PROJECT_BINARY_DIR}/delayimports/lib${dll}_delay.a)
        if(NOT TARGET plumdeck_delay_${dll})
            execute_process(
                COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${dll}.a
                OUTPUT_VARIABLE implib OUTPUT_STRIP_TRAILING_WHITESPACE)
            add_custom_command(OUTPUT ${lib}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/delayimports
                COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/delay-import.sh
                    ${CMAKE_NM} ${CMAKE_DLLTOOL} ${implib} ${dll}.dll ${lib}
                DEPENDS ${PROJECT_SOURCE_DIR}/cmake/delay-import.sh ${implib}
                VERBATIM)
            add_custom_target(plumdeck_delay_${dll} DEPENDS ${lib})
        endif()
        add_dependencies(${target} plumdeck_delay_${dll})
        # Taken whole, so that every call binds here wherever the libraries
        # that make it stand on the link line, never to the ordinary import.
        target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    endforeach()
endfunction()
