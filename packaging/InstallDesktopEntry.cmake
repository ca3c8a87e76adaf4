# Runs inside `cmake --install` (packaging/CMakeLists.txt sets the GX_* variables): writes the
# desktop entry with the program's installed path in its Exec line, and installs it. The
# path, not the bare name: a per-user bin folder (~/.local/bin) is often not on the desktop
# session's PATH until the next login.

set(gx_program "${CMAKE_INSTALL_PREFIX}/${GX_BINDIR}/gantrix")
# The desktop entry's quoting: a path with a reserved character is quoted whole, with ", `, $
# and \ escaped inside; then every \ is doubled again as the file's string escape, and % is
# doubled as the Exec line's own escape.
if(gx_program MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" gx_program "${gx_program}")
  set(gx_program "\"${gx_program}\"")
endif()
string(REPLACE "\\" "\\\\" gx_program "${gx_program}")
string(REPLACE "%" "%%" GX_DESKTOP_EXEC "${gx_program}")

set(GANTRIX_APP_ID "${GX_APP_ID}")
configure_file("${GX_DESKTOP_TEMPLATE}" "${GX_DESKTOP_FILE}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${GX_DATADIR}/applications" TYPE FILE FILES "${GX_DESKTOP_FILE}")
