# SPDX-License-Identifier: GPL-3.0-or-later
# Archives and installers of the installed tree through CPack. The Debian
# packages are built the Debian way from debian/ (dpkg-buildpackage), not
# here; CPack stays for the archives and installers of other systems.
set(CPACK_PACKAGE_NAME "plumdeck")
set(CPACK_PACKAGE_VENDOR "The Plumdeck developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rebuild the song database of an iPod shuffle")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/COPYING")
set(CPACK_STRIP_FILES ON)
if(WIN32)
    # plumdeck-1.0.0-win64.zip, to copy plumdeck.exe onto the player from,
    # and plumdeck-1.0.0-win64.exe, an installer with a Start Menu entry and
    # an uninstaller.
    set(CPACK_GENERATOR "ZIP;NSIS")
    set(CPACK_PACKAGE_FILE_NAME "plumdeck-${PROJECT_VERSION}-win64")
    set(CPACK_PACKAGE_INSTALL_DIRECTORY "Plumdeck")
    set(CPACK_PACKAGE_EXECUTABLES "plumdeck;Plumdeck")
    set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
    set(CPACK_NSIS_PACKAGE_NAME "Plumdeck")
    set(CPACK_NSIS_DISPLAY_NAME "Plumdeck ${PROJECT_VERSION}")
    set(CPACK_NSIS_INSTALLED_ICON_NAME "plumdeck.exe")
    set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/app/res/plumdeck.ico")
    set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/app/res/plumdeck.ico")
    # The programs are 64-bit: so is the installer, which also finds the
    # 64-bit Program Files. The default 32-bit stub quietly does nothing on
    # a system without 32-bit support.
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
else()
    set(CPACK_GENERATOR "TGZ")
endif()
include(CPack)
