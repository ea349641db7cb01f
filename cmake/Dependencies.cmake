# Every library comes from Debian's packages (scripts/install-deps installs them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image SDL2_mixer)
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

add_library(ac_thirdparty_engine INTERFACE)
target_link_libraries(ac_thirdparty_engine INTERFACE PkgConfig::SDL2 nlohmann_json::nlohmann_json
                      spdlog::spdlog fmt::fmt CLI11::CLI11 PkgConfig::TOMLPP Threads::Threads)
add_library(ac_thirdparty_sdk INTERFACE)
target_link_libraries(ac_thirdparty_sdk INTERFACE SQLite::SQLite3 CURL::libcurl OpenSSL::Crypto
                      OpenSSL::SSL)
