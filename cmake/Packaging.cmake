# A Debian package of the installed tree. Library dependencies come from
# dpkg-shlibdeps, so they match what the binaries really link.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "plumdeck")
set(CPACK_PACKAGE_VENDOR "Plumdeck")
set(CPACK_PACKAGE_CONTACT "Plumdeck developers <plumdeck@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rebuild the song database of an iPod shuffle")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Plumdeck finds every .mp3 file on an iPod shuffle, lists them in play order\n and rewrites the player's iTunesSD song list and database folder so it plays\n them. It comes as a window (plumdeck) and a command line (plumdeck-cli).")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "sound")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
include(CPack)
