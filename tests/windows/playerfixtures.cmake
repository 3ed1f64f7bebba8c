# SPDX-License-Identifier: GPL-3.0-or-later
# Read by ctest after the discovered tests: the window tests on drive R:
# need both Wine's desktop and the mapped drive, lists that the discovery
# cannot pass on as one property value. What they put on the drive's top
# folder the drive's other tests would list, and the other way round.
foreach(test IN LISTS plumdeck_win32player_tests_TESTS)
    set_tests_properties(${test} PROPERTIES
        FIXTURES_REQUIRED "wine_desktop;wine_drive_r"
        RESOURCE_LOCK "wine_desktop;removable_drive_r")
endforeach()
