# The Debian package (cpack -G DEB, scripts/package). Its dependencies are computed by
# dpkg-shlibdeps, in one pass so that each package is named once: from the game itself for the
# libraries it links, and from a program linked against the libraries it opens when first needed
# (cmake/Dependencies.cmake), which its own file does not name.
add_executable(ac_dlopen_probe ${CMAKE_SOURCE_DIR}/packaging/dlopen_probe.cpp)
target_link_options(ac_dlopen_probe PRIVATE -Wl,--no-as-needed)
target_link_libraries(ac_dlopen_probe PRIVATE PkgConfig::SDL2_MIXER PkgConfig::SDL2_TTF PkgConfig::SDL2_IMAGE
                                              CURL::libcurl OpenSSL::Crypto PkgConfig::PLPLOT)

set(AC_PACKAGE_MAINTAINER "Ad Collector developers <adcollector@localhost>" CACHE STRING
    "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME adcollector)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ad Collector developers")
set(CPACK_PACKAGE_CONTACT ${AC_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual game of watching and closing advertisements (广告收集者)")
set(CPACK_PACKAGE_DESCRIPTION
    "A casual game whose play is watching and closing advertisements. Rewarded videos, interstitials,\n"
    "banners and native ads pay out items, experience and collection cards; the cards fill an\n"
    "illustrated book in three rarities. Every ad comes from a simulated ad network that runs\n"
    "entirely on this computer. Includes the economy simulator (adcollector --simulate).")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps runs below (CPackDepends.cmake) rather than through CPack's own switch, which
# would only see the game's file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
# The Chinese text is drawn with a system font, found by its path (engine/text/TextEngine).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-wqy-zenhei | fonts-noto-cjk")
# The simulator's charts are drawn by PLplot's Cairo driver, a plug-in PLplot finds by itself.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "plplot-driver-cairo")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/CPackDepends.cmake)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/packaging/CPackDepends.cmake CONTENT [=[
# Run by cpack: the dependencies of the game's libraries, those it links and those it opens.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(work "${CPACK_TOPLEVEL_DIRECTORY}/depends")
  file(MAKE_DIRECTORY "${work}/debian")
  file(WRITE "${work}/debian/control" "")
  execute_process(COMMAND dpkg-shlibdeps -O "-e$<TARGET_FILE:adcollector>" "-e$<TARGET_FILE:ac_dlopen_probe>"
                  WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "cannot compute the package's dependencies: ${err}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
endif()
]=])

include(CPack)
