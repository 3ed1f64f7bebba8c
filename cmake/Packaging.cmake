# Archives of the installed tree through CPack. The Debian packages are built
# the Debian way from debian/ (dpkg-buildpackage), not here; CPack stays for
# the archives and installers of other systems.
if(WIN32)
    set(CPACK_GENERATOR "ZIP")
else()
    set(CPACK_GENERATOR "TGZ")
endif()
set(CPACK_PACKAGE_NAME "plumdeck")
set(CPACK_PACKAGE_VENDOR "The Plumdeck developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rebuild the song database of an iPod shuffle")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/COPYING")
set(CPACK_STRIP_FILES ON)
include(CPack)
