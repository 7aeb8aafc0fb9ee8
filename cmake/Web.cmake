# The browser build: the same engine, game and host compiled to WebAssembly with Debian's
# emscripten, against the libraries web/build-deps.sh builds from Debian's source packages into
# VORPEL_WEB_PREFIX. The browser's edges come from the web/ folders of engine/network, engine/sdl
# and host in place of their desktop files; the executable is app/vorpel-web, linked to a .js and
# a .wasm that web/make_site.py puts beside the page, its worker and the asset packs.
# Configured by scripts/web.sh: emcmake cmake -S . -B build/web -DVORPEL_WEB_PREFIX=...
set(VORPEL_WEB_PREFIX "" CACHE PATH "Prefix of the browser build's libraries (web/build-deps.sh)")
if(NOT EXISTS "${VORPEL_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "VORPEL_WEB_PREFIX must name the prefix web/build-deps.sh printed")
endif()
set(webLib ${VORPEL_WEB_PREFIX}/lib)

# The game throws inside a few parsers and catches there; JavaScript-based exceptions are the kind
# the prebuilt system libraries of Debian's emscripten support.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
set(PICOJSON_INCLUDE_DIR ${VORPEL_WEB_PREFIX}/include)

add_library(vorpel_web_sdl INTERFACE)
target_include_directories(vorpel_web_sdl INTERFACE
    ${VORPEL_WEB_PREFIX}/include ${VORPEL_WEB_PREFIX}/include/SDL2)
target_link_libraries(vorpel_web_sdl INTERFACE ${webLib}/libSDL2_ttf.a ${webLib}/libfreetype.a
    ${webLib}/libSDL2_image.a ${webLib}/libSDL2_mixer.a ${webLib}/libSDL2.a)
add_library(vorpel_web_sqlite INTERFACE)
target_include_directories(vorpel_web_sqlite INTERFACE ${VORPEL_WEB_PREFIX}/include)
target_link_libraries(vorpel_web_sqlite INTERFACE ${webLib}/libsqlite3.a)
add_library(vorpel_web_pugixml INTERFACE)
target_include_directories(vorpel_web_pugixml INTERFACE ${VORPEL_WEB_PREFIX}/include)
target_link_libraries(vorpel_web_pugixml INTERFACE ${webLib}/libpugixml.a)

include(cmake/BuildSettings.cmake)
include(cmake/Targets.cmake)

# The desktop files these replace: libcurl's client, ALSA's messages, the start of xdg-open and
# the desktop tool that shows one layout.
vorpel_library(vorpel_engine engine
    EXCLUDE engine/sdl engine/network/HttpClient.cpp
    LIBS vorpel_web_pugixml)
vorpel_library(vorpel_engine_sdl engine/sdl
    EXCLUDE engine/sdl/LayoutViewer.cpp engine/sdl/AudioDeviceLines.cpp
    LIBS vorpel_engine vorpel_web_sdl)
vorpel_library(vorpel_game Classes
    LIBS vorpel_engine vorpel_web_sqlite)
vorpel_library(vorpel_host host
    EXCLUDE host/BrowserLauncherXdg.cpp
    LIBS vorpel_game vorpel_engine_sdl vorpel_engine)

file(GLOB_RECURSE webAppSources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/vorpel-web/*.cpp)
add_executable(vorpel-web ${webAppSources})
target_link_libraries(vorpel-web PRIVATE vorpel_host vorpel_game vorpel_engine_sdl vorpel_engine)
# A module the page creates itself (createVorpel), with the file system for the asset packs and
# the save's IndexedDB mount; memory grows with the textures. Each edge's JavaScript sits beside
# its C++ (EM_JS) and reaches the page's parts through Module.
target_link_options(vorpel-web PRIVATE
    -sMODULARIZE=1 -sEXPORT_NAME=createVorpel -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=FS,IDBFS
    -sDISABLE_EXCEPTION_CATCHING=0
    # SDL's audio calls these runtime functions; the list goes as a file, since make would
    # mangle their $ names on the command line.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/WebLibraryFunctions.json)
set_property(TARGET vorpel-web APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/cmake/WebLibraryFunctions.json)
