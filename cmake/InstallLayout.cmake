# Where `cmake --install BUILD [--prefix P]` puts Gantrix (packagers add DESTDIR):
#   bin/gantrix                      the program (app/)
#   lib/vst, lib/lv2, lib/clap       the plug-in forms, each installed by its own CMakeLists
#                                    through gx_install_plugin(); Debian's plug-in packages and
#                                    the hosts' scans use these folders under /usr
#   share/applications, share/icons/hicolor, share/metainfo, share/man/man1
#                                    the desktop entry, icons, AppStream data and manual page
#                                    (packaging/)
# A per-user install (no DESTDIR, a prefix inside the home folder, such as ~/.local) puts the
# plug-ins where hosts look for one user instead: ~/.vst, ~/.lv2, ~/.clap. Hosts never scan
# a prefix of the user's own choosing.

include(GNUInstallDirs)

# Every rule belongs to this component: the install check (scripts/install-check.sh) installs
# it alone, so that its manifest (install_manifest_gantrix.txt) leaves the manifest of the
# user's own install (install_manifest.txt) alone.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME gantrix)

# Each form's folder under the prefix, and in the home folder for a per-user install.
set(GX_PLUGIN_FOLDER_VST2 lib/vst)
set(GX_PLUGIN_USER_FOLDER_VST2 .vst)
set(GX_PLUGIN_FOLDER_LV2 lib/lv2)
set(GX_PLUGIN_USER_FOLDER_LV2 .lv2)
set(GX_PLUGIN_FOLDER_CLAP lib/clap)
set(GX_PLUGIN_USER_FOLDER_CLAP .clap)

set(GX_INSTALL_PLUGIN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallPlugin.cmake)

# gx_install_plugin(<VST2|LV2|CLAP> [BUNDLE <folder>] TARGETS <targets...> [FILES <files...>])
# Installs a plug-in form in its folder (see above): the TARGETS' libraries, and FILES (data
# such as an LV2 bundle's .ttl files; relative to the calling folder) beside them. BUNDLE
# names the form's own folder inside the plug-in folder, as in
#   gx_install_plugin(LV2 BUNDLE gantrix.lv2 TARGETS gantrix_lv2 FILES ${bundle_ttl_files})
function(gx_install_plugin form)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "BUNDLE" "TARGETS;FILES")
  if(NOT DEFINED GX_PLUGIN_FOLDER_${form} OR NOT ARG_TARGETS OR ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "gx_install_plugin(${form} ${ARGN}): a form of VST2, LV2, CLAP and TARGETS expected")
  endif()
  set(libraries "")
  foreach(target IN LISTS ARG_TARGETS)
    list(APPEND libraries "$<TARGET_FILE:${target}>")
  endforeach()
  set(files "")
  foreach(file IN LISTS ARG_FILES)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND files "${file}")
  endforeach()
  install(CODE "
    set(GX_PLUGIN_FOLDER \"${GX_PLUGIN_FOLDER_${form}}\")
    set(GX_PLUGIN_USER_FOLDER \"${GX_PLUGIN_USER_FOLDER_${form}}\")
    set(GX_PLUGIN_BUNDLE \"${ARG_BUNDLE}\")
    set(GX_PLUGIN_LIBRARIES \"${libraries}\")
    set(GX_PLUGIN_FILES \"${files}\")
    set(GX_STRIP \"${CMAKE_STRIP}\")
    include(\"${GX_INSTALL_PLUGIN_SCRIPT}\")")
endfunction()
