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
    # and plumdeck-1.0.0-win64.exe, an installer with a Start Menu entry, the
    # programs' folder on the PATH and an uninstaller, for all users or for
    # the current user alone. The installer is made from our own template,
    # packaging/windows/NSIS.template.in: CPack's own has no per-user install
    # and leaves a vendor key behind.
    set(CPACK_GENERATOR "ZIP;NSIS")
    list(APPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
    set(CPACK_PACKAGE_FILE_NAME "plumdeck-${PROJECT_VERSION}-win64")
    set(CPACK_PACKAGE_INSTALL_DIRECTORY "Plumdeck")
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Plumdeck")
    set(CPACK_NSIS_PACKAGE_NAME "Plumdeck")
    set(CPACK_NSIS_DISPLAY_NAME "Plumdeck ${PROJECT_VERSION}")
    set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/app/res/plumdeck.ico")
    set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/app/res/plumdeck.ico")
    set(CPACK_PLUMDECK_COPYRIGHT "${PLUMDECK_COPYRIGHT}")
else()
    set(CPACK_GENERATOR "TGZ")
endif()
include(CPack)
