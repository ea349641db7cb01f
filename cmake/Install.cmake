# How the game is installed (`cmake --install`, to any prefix) and packaged (`cpack -G DEB`):
#   bin/adcollector
#   share/adcollector/{assets,config}          found from bin/ at run time (engine/Paths)
#   share/adcollector/screenshots/              the pictures the AppStream entry shows
#   share/applications/adcollector.desktop
#   share/icons/hicolor/{NxN,scalable}/apps/adcollector.{png,svg}
#   share/metainfo/adcollector.metainfo.xml
#   share/man/man6/adcollector.6.gz             made from --help
#   share/doc/adcollector/copyright
include(GNUInstallDirs)

set(AC_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(AC_GENERATED ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${AC_GENERATED})

install(TARGETS adcollector RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/config
        DESTINATION ${CMAKE_INSTALL_DATADIR}/adcollector)
install(FILES ${AC_PACKAGING}/adcollector.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${AC_PACKAGING}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The menu's icons: the game's own window icon, drawn at each size of the theme's.
find_program(AC_RSVG_CONVERT rsvg-convert REQUIRED)
set(AC_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/Resources/UI/app_icon.svg)
set(AC_ICON_SIZES 16 24 32 48 64 128 256 512)
set(icon_files "")
foreach(size ${AC_ICON_SIZES})
  set(png ${AC_GENERATED}/icons/${size}x${size}/adcollector.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${AC_GENERATED}/icons/${size}x${size}
                     COMMAND ${AC_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${AC_ICON_SVG}
                     DEPENDS ${AC_ICON_SVG} VERBATIM)
  list(APPEND icon_files ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${AC_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME adcollector.svg)

# The manual page, section 6 (games), is the game's own --help. The help names the default data
# folders, so it is run with a home of "~" for the page to read as any player's.
find_program(AC_HELP2MAN help2man REQUIRED)
set(AC_MAN ${AC_GENERATED}/adcollector.6.gz)
add_custom_command(
  OUTPUT ${AC_MAN}
  COMMAND ${AC_PACKAGING}/simulator-h2m.sh $<TARGET_FILE:adcollector> ${AC_GENERATED}/simulator.h2m
  COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME HOME=~ SDL_VIDEODRIVER=dummy
          ${AC_HELP2MAN} --locale=C.UTF-8 --no-info --section=6 --include=${AC_PACKAGING}/adcollector.h2m
          --include=${AC_GENERATED}/simulator.h2m --output=${AC_GENERATED}/adcollector.6 $<TARGET_FILE:adcollector>
  COMMAND gzip -9nf ${AC_GENERATED}/adcollector.6
  DEPENDS adcollector ${AC_PACKAGING}/adcollector.h2m ${AC_PACKAGING}/simulator-h2m.sh VERBATIM)
install(FILES ${AC_MAN} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The AppStream entry shows a few of the golden pictures (each drawn by the game itself). They are
# installed with the game; AC_SCREENSHOT_URL is where a published copy of that folder is served.
set(AC_SCREENSHOT_URL "https://adcollector.example/screenshots" CACHE STRING
    "Web address of the published screenshots folder, for the AppStream entry")
set(AC_SCREENSHOTS hub feed book_all challenge_running achievements occupation)
set(AC_SCREENSHOT_CAPTIONS
    "The main hub with its video playing" "The immersive feed of native ads"
    "The illustrated book of collection cards" "A timed challenge level: close the banners in time"
    "Achievements and their rewards" "Choosing an occupation and its skills")
set(AC_METAINFO_SCREENSHOTS "")
foreach(shot caption IN ZIP_LISTS AC_SCREENSHOTS AC_SCREENSHOT_CAPTIONS)
  set(type "")
  if(shot STREQUAL "hub")
    set(type " type=\"default\"")
  endif()
  string(APPEND AC_METAINFO_SCREENSHOTS
         "    <screenshot${type}>\n      <caption>${caption}</caption>\n"
         "      <image type=\"source\" width=\"540\" height=\"960\">${AC_SCREENSHOT_URL}/${shot}.png</image>\n"
         "    </screenshot>\n")
  install(FILES ${CMAKE_SOURCE_DIR}/tests/golden/png/${shot}@1080x1920.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/adcollector/screenshots RENAME ${shot}.png)
endforeach()
string(STRIP "${AC_METAINFO_SCREENSHOTS}" AC_METAINFO_SCREENSHOTS)
# AppStream wants a reverse domain name as the game's id; the game's own domain belongs here once it
# has one.
set(AC_APPSTREAM_ID "org.adcollector.AdCollector" CACHE STRING "AppStream id of the game (reverse domain name)")
set(AC_RELEASE_DATE "2027-01-04" CACHE STRING "Date of this version's release, for the AppStream entry")
configure_file(${AC_PACKAGING}/adcollector.metainfo.xml.in ${AC_GENERATED}/adcollector.metainfo.xml @ONLY)
install(FILES ${AC_GENERATED}/adcollector.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

add_custom_target(ac_install_files ALL DEPENDS ${icon_files} ${AC_MAN})

include(cmake/Package.cmake)
