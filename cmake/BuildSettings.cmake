# Build settings: the values the game takes from its build rather than from a file. They become
# the generated header BuildSettings.h; override any of them with -D on the cmake command line.
set(VORPEL_APP_VERSION "${PROJECT_VERSION}" CACHE STRING "Application version the host reports")
set(VORPEL_MASTER_BASE_URL "file://${CMAKE_SOURCE_DIR}/assets/" CACHE STRING
    "Base URL of the master documents (json/master.json and the others are fetched below it)")
set(VORPEL_ASSETS_DIR "${CMAKE_SOURCE_DIR}/assets" CACHE PATH "Folder of the bundled assets")

configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in
    ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
