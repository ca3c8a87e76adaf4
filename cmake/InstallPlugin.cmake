# Runs inside `cmake --install` for one plug-in form (gx_install_plugin() in
# InstallLayout.cmake sets the GX_PLUGIN_* variables): installs its libraries and files in
# <prefix>/<GX_PLUGIN_FOLDER>, or for a per-user install in ~/<GX_PLUGIN_USER_FOLDER>.
# file(INSTALL) adds each file to the install manifest, as install() rules do.

# A per-user install: no DESTDIR (a packager's staging tree) and a prefix inside the home
# folder, which is not the root folder.
set(gx_user_install FALSE)
if("$ENV{DESTDIR}" STREQUAL "" AND NOT "$ENV{HOME}" STREQUAL "")
  cmake_path(SET gx_home NORMALIZE "$ENV{HOME}")
  string(REGEX REPLACE "(.)/+$" "\\1" gx_home "${gx_home}")
  cmake_path(SET gx_prefix NORMALIZE "${CMAKE_INSTALL_PREFIX}")
  cmake_path(IS_PREFIX gx_home "${gx_prefix}" gx_prefix_in_home)
  if(gx_prefix_in_home AND NOT gx_home STREQUAL "/")
    set(gx_user_install TRUE)
  endif()
endif()

if(gx_user_install)
  set(gx_folder "$ENV{HOME}/${GX_PLUGIN_USER_FOLDER}")
else()
  set(gx_folder "${CMAKE_INSTALL_PREFIX}/${GX_PLUGIN_FOLDER}")
endif()
if(NOT GX_PLUGIN_BUNDLE STREQUAL "")
  string(APPEND gx_folder "/${GX_PLUGIN_BUNDLE}")
endif()

file(INSTALL DESTINATION "${gx_folder}" TYPE MODULE FILES ${GX_PLUGIN_LIBRARIES})
if(GX_PLUGIN_FILES)
  file(INSTALL DESTINATION "${gx_folder}" TYPE FILE FILES ${GX_PLUGIN_FILES})
endif()

# `cmake --install --strip`, as install(TARGETS) does it.
if(CMAKE_INSTALL_DO_STRIP AND GX_STRIP)
  foreach(gx_library IN LISTS GX_PLUGIN_LIBRARIES)
    cmake_path(GET gx_library FILENAME gx_name)
    execute_process(COMMAND "${GX_STRIP}" "$ENV{DESTDIR}${gx_folder}/${gx_name}" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
