# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the Windows programs on Debian with mingw-w64 (package
# g++-mingw-w64-x86-64-posix). The posix-thread GCC is needed for std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PLUMDECK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PLUMDECK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PLUMDECK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PLUMDECK_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PLUMDECK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The wide API only (TCHAR and the Win32 macros resolve to their W forms),
# for Windows 10 and later.
set(plumdeck_windows_defines "-DUNICODE -D_UNICODE -D_WIN32_WINNT=0x0A00 -DWINVER=0x0A00")
set(CMAKE_C_FLAGS_INIT "${plumdeck_windows_defines}")
set(CMAKE_CXX_FLAGS_INIT "${plumdeck_windows_defines}")
set(CMAKE_RC_FLAGS_INIT "${plumdeck_windows_defines}")

# A program copied onto the player must run alone: link everything statically.
# -static-libgcc -static-libstdc++ alone would still need libwinpthread-1.dll.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
