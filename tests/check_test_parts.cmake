cmake_minimum_required(VERSION 3.25)

# Run by CTest as `cmake -DEXECUTABLE=... -DLISTED=a,b,c -P check_test_parts.cmake`: fails when
# a test function of the executable is in none of the parts CTest runs it in (it would never
# run), when a part names a function the executable does not have, or when two parts name the
# same function.
execute_process(COMMAND "${EXECUTABLE}" -functions
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} -functions ended with ${result}:\n${errors}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" found "${listing}")
list(TRANSFORM found REPLACE "\\(\\)$" "")
if(found STREQUAL "")
    message(FATAL_ERROR "${EXECUTABLE} -functions listed no function:\n${listing}")
endif()
string(REPLACE "," ";" listed "${LISTED}")

set(faults "")
foreach(function IN LISTS found)
    if(NOT function IN_LIST listed)
        string(APPEND faults "\n  ${function}: in no part, so CTest never runs it")
    endif()
endforeach()
set(seen "")
foreach(function IN LISTS listed)
    if(NOT function IN_LIST found)
        string(APPEND faults "\n  ${function}: named in a part, but no such test function")
    endif()
    if(function IN_LIST seen)
        string(APPEND faults "\n  ${function}: named in two parts")
    endif()
    list(APPEND seen ${function})
endforeach()
if(NOT faults STREQUAL "")
    message(FATAL_ERROR "The parts of ${EXECUTABLE} in tests/CMakeLists.txt:${faults}")
endif()
