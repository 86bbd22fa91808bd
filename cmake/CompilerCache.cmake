# One compiler cache for every clone on the machine, whatever starts the build (./run.sh,
# ./test.sh, a hand-typed `cmake --build --preset ...`, an IDE): paths inside the clone are hashed
# relative to it and a fresh checkout's file times do not count, so a clone in another folder
# finds what an earlier one compiled. CCACHE_DIR from the environment still picks the cache.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    get_filename_component(VORLEN_CLONE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
    if(DEFINED ENV{CCACHE_MAXSIZE})
        set(VORLEN_CCACHE_MAXSIZE "$ENV{CCACHE_MAXSIZE}")
    else()
        set(VORLEN_CCACHE_MAXSIZE 20G)  # both presets' objects, with room to spare
    endif()
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${VORLEN_CLONE_DIR}"
        CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS=include_file_ctime,include_file_mtime
        "CCACHE_MAXSIZE=${VORLEN_CCACHE_MAXSIZE}" "${CCACHE_PROGRAM}")
endif()
