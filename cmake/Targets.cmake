# Target helpers: every folder of the tree becomes one target from the sources it holds, so adding
# a file needs no edit here. Folders without sources yet make no target.

# vorpel_library(NAME DIR [EXCLUDE PATH...] [LIBS LIB...]): a PATH is a folder or a file.
function(vorpel_library name dir)
    cmake_parse_arguments(ARG "" "" "EXCLUDE;LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    foreach(excluded ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${excluded}(/|$)")
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${dir}
        ${CMAKE_BINARY_DIR}/generated ${PICOJSON_INCLUDE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# The libraries an executable or test may link: all that exist.
function(vorpel_existing_libraries out)
    set(found)
    foreach(lib vorpel_host vorpel_game vorpel_engine_sdl vorpel_engine)
        if(TARGET ${lib})
            list(APPEND found ${lib})
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# vorpel_tests(NAME DIR [LIBS LIB...]): one GoogleTest binary from the tests below DIR, registered
# with CTest, linking the given libraries beside the tree's own.
function(vorpel_tests name dir)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    vorpel_existing_libraries(libs)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE vorpel_test_support ${ARG_LIBS} ${libs} GTest::gtest
        GTest::gmock GTest::gtest_main PkgConfig::HTTPLIB)
    target_compile_definitions(${name} PRIVATE
        VORPEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VORPEL_BINARY_DIR="${CMAKE_BINARY_DIR}")
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# vorpel_executables(DIR OUT [EXCLUDE NAME...]): every folder DIR/NAME with sources becomes the
# executable NAME, made of its main.cpp and a library of the folder's other sources
# (vorpel_app_NAME, with "-" written "_"), which the tests link. OUT receives the names of the
# libraries made.
function(vorpel_executables dir out)
    cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
    file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/${dir} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*)
    if(ARG_EXCLUDE)
        list(REMOVE_ITEM children ${ARG_EXCLUDE})
    endif()
    vorpel_existing_libraries(libs)
    set(appLibraries)
    foreach(child ${children})
        set(folder ${CMAKE_SOURCE_DIR}/${dir}/${child})
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
        if(NOT sources)
            continue()
        endif()
        list(REMOVE_ITEM sources ${folder}/main.cpp)
        set(executableLibs ${libs})
        if(sources)
            string(REPLACE "-" "_" library vorpel_app_${child})
            add_library(${library} STATIC ${sources})
            target_include_directories(${library} PUBLIC ${CMAKE_SOURCE_DIR}
                ${CMAKE_BINARY_DIR}/generated ${PICOJSON_INCLUDE_DIR})
            target_link_libraries(${library} PUBLIC ${libs})
            list(APPEND appLibraries ${library})
            set(executableLibs ${library})
        endif()
        add_executable(${child} ${folder}/main.cpp)
        target_link_libraries(${child} PRIVATE ${executableLibs})
    endforeach()
    set(${out} ${appLibraries} PARENT_SCOPE)
endfunction()

# vorpel_benchmarks(DIR): every DIR/NAME.cpp becomes the Google Benchmark binary bench_NAME.
function(vorpel_benchmarks dir)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    vorpel_existing_libraries(libs)
    foreach(source ${sources})
        get_filename_component(stem ${source} NAME_WE)
        add_executable(bench_${stem} ${source})
        target_link_libraries(bench_${stem} PRIVATE ${libs} benchmark::benchmark
            PkgConfig::HTTPLIB)
        target_compile_definitions(bench_${stem} PRIVATE VORPEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    endforeach()
endfunction()
