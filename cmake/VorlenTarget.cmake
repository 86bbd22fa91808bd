# Warnings and sanitizers for the project's own targets.
function(vorlen_target target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # Clang's -Wconversion also warns on every signed/unsigned mix; GCC's does not in C++.
        # Keep the same set of warnings with both compilers.
        target_compile_options(${target} PRIVATE -Wno-sign-conversion)
    endif()
    if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # In a unity batch GCC takes each source for a header and warns about every coroutine
        # frame that holds a file-local type.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    if(VORLEN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(VORLEN_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# Sources of a folder tree, found again whenever a file is added.
function(vorlen_glob out)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# With Ninja, automoc reruns only when a file it already knew changes, so a header added to a
# globbed target would never reach moc. When the source list changes, drop the autogen stamp so
# that moc runs again.
function(vorlen_moc_follows_sources target)
    get_target_property(sources ${target} SOURCES)
    set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt")
    set(previous "")
    if(EXISTS "${list_file}")
        file(READ "${list_file}" previous)
    endif()
    if(NOT previous STREQUAL "${sources}")
        file(WRITE "${list_file}" "${sources}")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
    endif()
endfunction()
