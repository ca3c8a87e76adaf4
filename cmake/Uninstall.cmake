# Removes what `cmake --install` installed, as its manifest lists it:
#   cmake --build BUILD --target uninstall      (the last install from BUILD)
#   cmake -DGX_MANIFEST=<manifest> -P cmake/Uninstall.cmake
# The manifest leaves DESTDIR out: a staged install is removed with the same DESTDIR set.
# Only the listed files go, and the plug-in bundle folders of Gantrix that they leave empty.
# Nothing else is touched: not the user's settings, programs or banks, nor shared folders
# such as ~/.vst.

if(NOT GX_MANIFEST OR NOT EXISTS "${GX_MANIFEST}")
  message(FATAL_ERROR "uninstall: no install manifest at \"${GX_MANIFEST}\": nothing was installed from this build folder")
endif()

file(STRINGS "${GX_MANIFEST}" gx_files)
set(gx_missing 0)
foreach(gx_listed IN LISTS gx_files)
  set(gx_file "$ENV{DESTDIR}${gx_listed}")
  if(IS_SYMLINK "${gx_file}" OR EXISTS "${gx_file}")
    message(STATUS "Removing: ${gx_file}")
    file(REMOVE "${gx_file}")
    if(EXISTS "${gx_file}")
      message(FATAL_ERROR "uninstall: cannot remove ${gx_file}")
    endif()
    # A bundle folder of ours (gantrix.lv2) goes with its last file; rmdir keeps a folder
    # that still holds anything.
    cmake_path(GET gx_file PARENT_PATH gx_folder)
    cmake_path(GET gx_folder FILENAME gx_folder_name)
    if(gx_folder_name MATCHES "^gantrix[^/]*\\.[a-z0-9]+$")
      execute_process(COMMAND rmdir --ignore-fail-on-non-empty "${gx_folder}")
    endif()
  else()
    math(EXPR gx_missing "${gx_missing} + 1")
  endif()
endforeach()
if(gx_missing GREATER 0)
  message(STATUS "uninstall: ${gx_missing} listed files were already gone")
endif()
