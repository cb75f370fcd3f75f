# The desktop entry of an installed game folder, run by `cmake --install`
# with CMAKE_INSTALL_PREFIX the folder and ZUK_DESKTOP_TEMPLATE the entry's
# template. Values are desktop-entry strings, so backslashes are doubled; the
# program in Exec is one quoted argument first, in which ", `, $ and \ take a
# backslash and % is doubled, so no folder name reads as a field code.

function(zuk_desktop_string value result)
    string(REPLACE "\\" "\\\\" value "${value}")
    set(${result} "${value}" PARENT_SCOPE)
endfunction()

function(zuk_exec_quoted value result)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "`" "\\`" value "${value}")
    string(REPLACE "$" "\\$" value "${value}")
    string(REPLACE "%" "%%" value "${value}")
    zuk_desktop_string("\"${value}\"" value)
    set(${result} "${value}" PARENT_SCOPE)
endfunction()

zuk_desktop_string("${CMAKE_INSTALL_PREFIX}" GAME_FOLDER)
zuk_exec_quoted("${CMAKE_INSTALL_PREFIX}/Vornhal" GAME_PROGRAM)
configure_file("${ZUK_DESKTOP_TEMPLATE}" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/zorph-v.desktop"
               @ONLY)
