# SPDX-License-Identifier: GPL-3.0-or-later
# Read by ctest after the discovered tests: the window tests on drive R:
# need both Wine's desktop and the mapped drive, a list that the discovery
# cannot pass on as one property value.
foreach(test IN LISTS plumdeck_win32player_tests_TESTS)
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED "wine_desktop;wine_drive_r")
endforeach()
