# Warnings and sanitizers for the project's own targets.
function(vorlen_target target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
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
