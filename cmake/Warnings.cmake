# One interface target that carries the project's warning flags (and, on request, the
# sanitizers); every target of the project links it.
add_library(quorvel_warnings INTERFACE)
target_compile_options(quorvel_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wnon-virtual-dtor)
if(QUORVEL_WERROR)
    target_compile_options(quorvel_warnings INTERFACE -Werror)
endif()
if(QUORVEL_SANITIZE)
    target_compile_options(quorvel_warnings INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(quorvel_warnings INTERFACE -fsanitize=address,undefined)
endif()
