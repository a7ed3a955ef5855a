# Each layer is a static library whose headers are reached as "<layer>/<folder>/<file>.h".
# A layer's include root holds only a link to its own folder, so a layer that includes a
# header of a layer it does not link (core including data, say) fails to compile.
function(qb_add_layer target layer)
    cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    foreach(pattern IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    set(root "${CMAKE_BINARY_DIR}/include-roots/${layer}")
    file(MAKE_DIRECTORY "${root}")
    if(NOT EXISTS "${root}/${layer}")
        file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${layer}" SYMBOLIC)
    endif()
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(compiled)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC "${root}")
        target_link_libraries(${target} PUBLIC ${ARG_LINKS})
    else()
        # A layer that holds no code yet still carries its include root and links.
        add_library(${target} INTERFACE ${sources})
        target_include_directories(${target} INTERFACE "${root}")
        target_link_libraries(${target} INTERFACE ${ARG_LINKS})
    endif()
endfunction()
