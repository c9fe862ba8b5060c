# Keys and switches that are build settings, compiled in through one generated header.
# The defaults are development values; a release build passes its own with -D.
set(KEEL_FILE_ENCRYPT_KEY "3f9c0a7d21" CACHE STRING "File layer key: 10 lower-case hex characters")
set(KEEL_LUA_SECRET_KEY "k3Lu9" CACHE STRING "Script chunk key: 5 characters")
set(KEEL_ENCRYPT_KEY_SERVER_JSON "cfG7x2Qp" CACHE STRING "Configuration head-marker key: 8 characters")
set(KEEL_GAME_SECRET_KEY "DevSecret0000001" CACHE STRING "Publisher app secret fallback: 16 letters and digits")
set(KEEL_GAME_ID "101" CACHE STRING "Default publisher game number: 3 digits")
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(keel_switch_default OFF)
else()
  set(keel_switch_default ON)
endif()
option(KEEL_DEVELOPMENT_SWITCHES "Honour development-only preference overrides" ${keel_switch_default})

# keel_check_setting(VAR REGEX TEXT): stops the configuration when a build setting has the wrong form.
function(keel_check_setting var regex text)
  if(NOT "${${var}}" MATCHES "${regex}")
    message(FATAL_ERROR "${var} must be ${text}")
  endif()
endfunction()
keel_check_setting(KEEL_FILE_ENCRYPT_KEY "^[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]$"
  "10 lower-case hexadecimal characters")
keel_check_setting(KEEL_LUA_SECRET_KEY "^.....$" "5 characters")
keel_check_setting(KEEL_ENCRYPT_KEY_SERVER_JSON "^........$" "8 characters")
keel_check_setting(KEEL_GAME_SECRET_KEY "^[A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9]$"
  "16 letters and digits")
keel_check_setting(KEEL_GAME_ID "^[0-9][0-9][0-9]$" "3 digits")
if(KEEL_DEVELOPMENT_SWITCHES)
  set(KEEL_DEVELOPMENT_SWITCHES_VALUE true)
else()
  set(KEEL_DEVELOPMENT_SWITCHES_VALUE false)
endif()

configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in ${PROJECT_BINARY_DIR}/generated/keel/BuildSettings.h @ONLY)
add_library(keel_build_settings INTERFACE)
target_include_directories(keel_build_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)
