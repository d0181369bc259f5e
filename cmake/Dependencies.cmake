# Finds the Debian packages the project builds on and wraps them in two interface targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(box2d REQUIRED)
find_package(CURL REQUIRED)
# Bullet's config mode is broken on Debian; the find module works.
find_package(Bullet MODULE REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# The desktop's notification service is reached over the session bus.
pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)

# Recast/Detour ship no CMake config and no .pc file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
endforeach()

add_library(sb_bullet INTERFACE)
target_include_directories(sb_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(sb_bullet INTERFACE BulletDynamics BulletCollision LinearMath)

add_library(sb_recast INTERFACE)
target_include_directories(sb_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(sb_recast INTERFACE ${Recast_LIBRARY} ${Detour_LIBRARY} ${DetourCrowd_LIBRARY})

add_library(sb_deps INTERFACE)
target_link_libraries(sb_deps INTERFACE glm::glm nlohmann_json::nlohmann_json fmt::fmt box2d::box2d
                                        sb_bullet sb_recast PkgConfig::STB PkgConfig::DBUS CURL::libcurl
                                        Threads::Threads)
target_compile_definitions(sb_deps INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

# Window, sound and text: the executable only.
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
add_library(sb_app_deps INTERFACE)
target_link_libraries(sb_app_deps INTERFACE SDL2::SDL2 PkgConfig::SDL2TTF OpenGL::GL OpenGL::EGL CLI11::CLI11)
