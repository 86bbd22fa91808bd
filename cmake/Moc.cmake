# AUTOMOC passes moc every include directory of a target, the compiler's own included, and moc
# then reads the whole standard library for each header: 1.1 s a header, 0.36 s without it, for
# the same output. AUTOMOC runs moc through a wrapper that leaves those directories out.
get_target_property(VORLEN_MOC Qt6::moc IMPORTED_LOCATION_NONE)
if(NOT VORLEN_MOC)
    get_target_property(VORLEN_MOC Qt6::moc LOCATION)
endif()
set(dropped "")
foreach(dir ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    string(APPEND dropped "|-I${dir}")
endforeach()
string(SUBSTRING "${dropped}" 1 -1 VORLEN_MOC_DROPPED)
configure_file(cmake/moc.sh.in "${CMAKE_BINARY_DIR}/moc.sh" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
foreach(config "" _NONE _RELEASE _DEBUG _RELWITHDEBINFO _MINSIZEREL)
    set_property(TARGET Qt6::moc PROPERTY IMPORTED_LOCATION${config} "${CMAKE_BINARY_DIR}/moc.sh")
endforeach()
