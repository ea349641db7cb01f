# Every library comes from Debian's packages (scripts/install-deps installs them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
pkg_check_modules(TOMLPP REQUIRED IMPORTED_TARGET tomlplusplus)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(PLPLOT REQUIRED IMPORTED_TARGET plplot)  # the simulator's charts

# Libraries opened when first needed (engine/platform/SharedLibrary.h) are not linked: only their
# headers are used, and their sonames, read from the libraries found here, are compiled in.
function(ac_soname var target fallback)
  set(soname ${fallback})
  get_target_property(files ${target} INTERFACE_LINK_LIBRARIES)
  if(NOT files)
    get_target_property(files ${target} IMPORTED_LOCATION)
  endif()
  find_program(AC_READELF readelf)
  foreach(file IN LISTS files)
    if(AC_READELF AND EXISTS "${file}")
      execute_process(COMMAND ${AC_READELF} -d "${file}" OUTPUT_VARIABLE dyn ERROR_QUIET)
      if(dyn MATCHES "Library soname: \\[([^]]+)\\]")
        set(soname ${CMAKE_MATCH_1})
        break()
      endif()
    endif()
  endforeach()
  set(${var} ${soname} PARENT_SCOPE)
endfunction()
ac_soname(AC_SONAME_SDL2_MIXER PkgConfig::SDL2_MIXER libSDL2_mixer-2.0.so.0)
ac_soname(AC_SONAME_SDL2_TTF PkgConfig::SDL2_TTF libSDL2_ttf-2.0.so.0)
ac_soname(AC_SONAME_SDL2_IMAGE PkgConfig::SDL2_IMAGE libSDL2_image-2.0.so.0)
ac_soname(AC_SONAME_CURL CURL::libcurl libcurl.so.4)
ac_soname(AC_SONAME_CRYPTO OpenSSL::Crypto libcrypto.so.3)
ac_soname(AC_SONAME_PLPLOT PkgConfig::PLPLOT libplplot.so.17)

add_library(ac_thirdparty_engine INTERFACE)
target_link_libraries(ac_thirdparty_engine INTERFACE PkgConfig::SDL2 nlohmann_json::nlohmann_json
                      spdlog::spdlog fmt::fmt CLI11::CLI11 PkgConfig::TOMLPP Threads::Threads ${CMAKE_DL_LIBS})
target_include_directories(ac_thirdparty_engine INTERFACE
                           $<TARGET_PROPERTY:PkgConfig::SDL2_MIXER,INTERFACE_INCLUDE_DIRECTORIES>
                           $<TARGET_PROPERTY:PkgConfig::SDL2_TTF,INTERFACE_INCLUDE_DIRECTORIES>
                           $<TARGET_PROPERTY:PkgConfig::SDL2_IMAGE,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(ac_thirdparty_engine INTERFACE AC_SONAME_SDL2_MIXER="${AC_SONAME_SDL2_MIXER}"
                           AC_SONAME_SDL2_TTF="${AC_SONAME_SDL2_TTF}" AC_SONAME_SDL2_IMAGE="${AC_SONAME_SDL2_IMAGE}")
add_library(ac_thirdparty_sdk INTERFACE)
target_link_libraries(ac_thirdparty_sdk INTERFACE SQLite::SQLite3)
target_include_directories(ac_thirdparty_sdk INTERFACE $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>
                           $<TARGET_PROPERTY:OpenSSL::Crypto,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(ac_thirdparty_sdk INTERFACE AC_SONAME_CURL="${AC_SONAME_CURL}"
                           AC_SONAME_CRYPTO="${AC_SONAME_CRYPTO}")
add_library(ac_thirdparty_game INTERFACE)
target_include_directories(ac_thirdparty_game INTERFACE
                           $<TARGET_PROPERTY:PkgConfig::PLPLOT,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(ac_thirdparty_game INTERFACE AC_SONAME_PLPLOT="${AC_SONAME_PLPLOT}")
