# The browser build's libraries: built from Debian's source packages by scripts/web-deps into
# build/web-deps/prefix, linked statically (a page cannot open a library at run time; the engine's
# table of functions by name, engine/platform, finds them in the program itself). The header-only
# libraries are Debian's own, seen through a folder of their own so that the host's C library
# headers stay out of the compiler's way.
# The page runs with threads where it is cross-origin isolated; the `web-nothreads` preset builds
# the same game without them (its libraries from AC_WEB_THREADS=0 scripts/web-deps) into the same
# folder as index-nothreads.*, which the page loads anywhere else. Objects built for threads
# cannot be linked into a threadless program (they keep the exception state per thread), so the
# variant is a build of its own: a second compile of the game and of its libraries.
option(AC_WEB_THREADS "Build the page with threads (off: the threadless variant)" ON)
if(AC_WEB_THREADS)
  set(web_variant "")
else()
  set(web_variant "-nothreads")
endif()
set(AC_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix${web_variant}" CACHE PATH "Where scripts/web-deps installed the web libraries")
if(NOT EXISTS "${AC_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The web libraries are missing from ${AC_WEB_PREFIX}: run scripts/web-deps first")
endif()

# Threads (the game's loaders and rasterisers) need the page cross-origin isolated, as
# scripts/web-serve serves it; without them every thread the game asks for is refused and its work
# done on the main thread. Exceptions are caught as on the desktop (bad input is reported by them).
if(AC_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread -sPTHREAD_POOL_SIZE=8)
endif()
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(AC_WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${AC_WEB_HOST_HEADERS})
foreach(dir nlohmann spdlog fmt CLI toml++ plplot)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${AC_WEB_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()
# The network and digest libraries' headers (their types only; neither library is linked: the
# browser has its own means, in sdk/net) live partly in Debian's per-architecture folder.
foreach(dir curl openssl)
  file(MAKE_DIRECTORY ${AC_WEB_HOST_HEADERS}/${dir})
  file(GLOB headers /usr/include/${dir}/*.h /usr/include/${CMAKE_LIBRARY_ARCHITECTURE}/${dir}/*.h
       /usr/include/x86_64-linux-gnu/${dir}/*.h)
  foreach(h IN LISTS headers)
    get_filename_component(name ${h} NAME)
    file(CREATE_LINK ${h} ${AC_WEB_HOST_HEADERS}/${dir}/${name} SYMBOLIC)
  endforeach()
endforeach()

set(p ${AC_WEB_PREFIX}/lib)
add_library(ac_thirdparty_engine INTERFACE)
target_include_directories(ac_thirdparty_engine SYSTEM INTERFACE ${AC_WEB_PREFIX}/include/SDL2
                           ${AC_WEB_PREFIX}/include ${AC_WEB_HOST_HEADERS})
target_compile_options(ac_thirdparty_engine INTERFACE
                       "SHELL:-include ${CMAKE_SOURCE_DIR}/src/engine/platform/WebToolchain.h")
target_compile_definitions(ac_thirdparty_engine INTERFACE SPDLOG_HEADER_ONLY FMT_HEADER_ONLY
                           AC_SONAME_SDL2_MIXER="SDL2_mixer" AC_SONAME_SDL2_TTF="SDL2_ttf"
                           AC_SONAME_SDL2_IMAGE="SDL2_image")
target_link_libraries(ac_thirdparty_engine INTERFACE ${p}/libSDL2_mixer.a ${p}/libvorbisfile.a
                      ${p}/libvorbis.a ${p}/libogg.a ${p}/libSDL2_ttf.a ${p}/libharfbuzz.a
                      ${p}/libfreetype.a ${p}/libSDL2_image.a ${p}/libpng16.a ${p}/libz.a
                      ${p}/libSDL2.a)
add_library(ac_thirdparty_sdk INTERFACE)
target_link_libraries(ac_thirdparty_sdk INTERFACE ${p}/libsqlite3.a)
target_compile_definitions(ac_thirdparty_sdk INTERFACE AC_SONAME_CURL="curl" AC_SONAME_CRYPTO="crypto")
add_library(ac_thirdparty_game INTERFACE)
target_compile_definitions(ac_thirdparty_game INTERFACE AC_SONAME_PLPLOT="plplot")

# The page: our own index.html (web/), the program as index.js and index.wasm (index-nothreads.*
# for the threadless variant), and the assets, settings and font packed into index.data (and
# index-nothreads.data), which the page fetches with a progress bar.
function(ac_web_page target)
  set(font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: run scripts/install-deps")
  endif()
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index${web_variant} SUFFIX .js)
  if(NOT AC_WEB_THREADS)
    # Beside the threaded page, which it stands in for where the page is not isolated.
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_SOURCE_DIR}/build/web)
  endif()
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/game/assets"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/game/config"
    "SHELL:--preload-file ${font}@${font}"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1 -sFULL_ES2=1
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXIT_RUNTIME=0
    # JavaScript helpers SDL's audio calls that this Emscripten leaves out unless asked.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/runtime-functions.json
    -sEXPORTED_RUNTIME_METHODS=ccall
    # The page's answers (the storage's syncs, the network's exchanges) hand their bytes over in memory it allocates.
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free)
endfunction()
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/assets/Resources/UI/app_icon.svg ${CMAKE_BINARY_DIR}/app_icon.svg COPYONLY)
