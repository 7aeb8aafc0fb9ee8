# Build settings: the values the game takes from its build rather than from a file. They become
# the generated header BuildSettings.h; override any of them with -D on the cmake command line.
set(VORPEL_APP_VERSION "${PROJECT_VERSION}" CACHE STRING "Application version the host reports")
set(VORPEL_MASTER_BASE_URL "file://${CMAKE_SOURCE_DIR}/assets/" CACHE STRING
    "Base URL of the master documents (json/master.json and the others are fetched below it)")
set(VORPEL_ASSETS_DIR "${CMAKE_SOURCE_DIR}/assets" CACHE PATH "Folder of the bundled assets")
# vorpel-sim --plot runs the repository's plot script under Debian's python3, where
# python3-matplotlib installs (a python3 found first on PATH may lack it).
set(VORPEL_PLOT_SCRIPT "${CMAKE_SOURCE_DIR}/tools/content/plot_pacing.py" CACHE FILEPATH
    "Script vorpel-sim --plot runs over the run's CSV files")
set(VORPEL_PLOT_PYTHON "/usr/bin/python3" CACHE STRING
    "Python interpreter of vorpel-sim --plot: a path, or a name looked up on PATH")
set(VORPEL_MASTER_DOCUMENT_MAX_BYTES "4194304" CACHE STRING
    "Largest master document accepted; a larger download is refused while it arrives")


# Native services: the host activity, the install measurement, the advertising network (a
# 40-hex-digit API key and a 6-digit spot id per ad kind), the video-ad service (16-character
# app keys, 12-character trigger ids) and the 4-digit measurement points. The defaults are
# placeholders of the right form; a release build sets the real values with -D.
set(VORPEL_HOST_ACTIVITY_CLASS "org/vorpel/game/AppActivity" CACHE STRING
    "Class name of the host activity the video-ad service is started with")
set(VORPEL_FOX_MEASUREMENT_URL "https://measurement.invalid/conversion" CACHE STRING
    "Install-measurement URL sent with the first boot's conversion")
set(VORPEL_NEND_BANNER_API_KEY "0000000000000000000000000000000000000000" CACHE STRING
    "API key of the bottom banner ad")
set(VORPEL_NEND_BANNER_SPOT_ID "000000" CACHE STRING "Spot id of the bottom banner ad")
set(VORPEL_NEND_ICON_API_KEY "0000000000000000000000000000000000000000" CACHE STRING
    "API key of the icon ads")
set(VORPEL_NEND_ICON_SPOT_ID "000000" CACHE STRING "Spot id of the icon ads")
set(VORPEL_NEND_INTERSTITIAL_API_KEY "0000000000000000000000000000000000000000" CACHE STRING
    "API key of the interstitial ad")
set(VORPEL_NEND_INTERSTITIAL_SPOT_ID "000000" CACHE STRING "Spot id of the interstitial ad")
set(VORPEL_VIDEO_AD_APP_KEY "0000000000000000" CACHE STRING "Video-ad app key")
set(VORPEL_VIDEO_AD_SECOND_APP_KEY "0000000000000000" CACHE STRING "Second video-ad app key")
set(VORPEL_VIDEO_AD_TRIGGER_ID "000000000000" CACHE STRING "Video-ad trigger id of the UFO video")
set(VORPEL_VIDEO_AD_SECOND_TRIGGER_ID "000000000000" CACHE STRING
    "Second video-ad trigger id of the UFO video")
set(VORPEL_VIDEO_AD_CLICK_ID "000000000000" CACHE STRING
    "First id passed when a video trigger is clicked")
set(VORPEL_VIDEO_AD_SECOND_CLICK_ID "000000000000" CACHE STRING
    "Second id passed when a video trigger is clicked")
set(VORPEL_LTV_POINT_TUTORIAL_DONE "1000" CACHE STRING
    "Measurement point id sent when the tutorial ends")
set(VORPEL_LTV_POINT_FIRST_UFO_VIDEO "1001" CACHE STRING
    "Measurement point id sent at the first UFO video")

# vorpel_check_setting(VAR REGEX FORM): stops the configuration when a setting has the wrong form.
function(vorpel_check_setting var regex form)
    if(NOT "${${var}}" MATCHES "${regex}")
        message(FATAL_ERROR "${var} must be ${form}, got \"${${var}}\"")
    endif()
endfunction()
foreach(kind BANNER ICON INTERSTITIAL)
    vorpel_check_setting(VORPEL_NEND_${kind}_API_KEY "^[0-9a-fA-F]+$" "40 hex digits")
    string(LENGTH "${VORPEL_NEND_${kind}_API_KEY}" keyLength)
    if(NOT keyLength EQUAL 40)
        message(FATAL_ERROR "VORPEL_NEND_${kind}_API_KEY must be 40 hex digits")
    endif()
    vorpel_check_setting(VORPEL_NEND_${kind}_SPOT_ID "^[0-9][0-9][0-9][0-9][0-9][0-9]$" "6 digits")
endforeach()
foreach(key VORPEL_VIDEO_AD_APP_KEY VORPEL_VIDEO_AD_SECOND_APP_KEY)
    vorpel_check_setting(${key} "^[0-9A-Za-z]+$" "16 letters or digits")
    string(LENGTH "${${key}}" keyLength)
    if(NOT keyLength EQUAL 16)
        message(FATAL_ERROR "${key} must be 16 letters or digits")
    endif()
endforeach()
foreach(id VORPEL_VIDEO_AD_TRIGGER_ID VORPEL_VIDEO_AD_SECOND_TRIGGER_ID VORPEL_VIDEO_AD_CLICK_ID
        VORPEL_VIDEO_AD_SECOND_CLICK_ID)
    vorpel_check_setting(${id} "^[0-9A-Za-z]+$" "12 letters or digits")
    string(LENGTH "${${id}}" idLength)
    if(NOT idLength EQUAL 12)
        message(FATAL_ERROR "${id} must be 12 letters or digits")
    endif()
endforeach()
foreach(point VORPEL_LTV_POINT_TUTORIAL_DONE VORPEL_LTV_POINT_FIRST_UFO_VIDEO)
    vorpel_check_setting(${point} "^[0-9][0-9][0-9][0-9]$" "4 digits")
endforeach()
vorpel_check_setting(VORPEL_MASTER_DOCUMENT_MAX_BYTES "^[1-9][0-9]*$" "a positive number of bytes")
vorpel_check_setting(VORPEL_FOX_MEASUREMENT_URL "^https?://[^\" \\]+$" "an http or https URL")
vorpel_check_setting(VORPEL_HOST_ACTIVITY_CLASS "^[A-Za-z_][A-Za-z0-9_./$]*$" "a class name")

configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in
    ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
