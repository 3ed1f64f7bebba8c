# SPDX-License-Identifier: GPL-3.0-or-later
# Every target links plumdeck_flags, so warnings and sanitizers are set in one place.
add_library(plumdeck_flags INTERFACE)
target_compile_options(plumdeck_flags INTERFACE -Wall -Wextra)
target_compile_definitions(plumdeck_flags INTERFACE PLUMDECK_VERSION="${PROJECT_VERSION}")
if(PLUMDECK_WERROR)
    target_compile_options(plumdeck_flags INTERFACE -Werror)
endif()
if(PLUMDECK_SANITIZE)
    target_compile_options(plumdeck_flags INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(plumdeck_flags INTERFACE -fsanitize=address,undefined)
endif()
