cmake_minimum_required(VERSION 3.25)
# cmake --install of a build into a fresh prefix: velmora in bin/, velmora-gui in libexec/velmora/, the desktop
# entry and the icon, the manual page and the completion; the installed velmora answers and finds velmora-gui.
# Run as: cmake -DBUILD=<build dir> -DPREFIX=<a place to install into> -P install_test.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(problems "")
foreach(file bin/velmora libexec/velmora/velmora-gui share/applications/velmora.desktop
             share/metainfo/io.github.velmora.Velmora.metainfo.xml share/icons/hicolor/scalable/apps/velmora.svg
             share/icons/hicolor/48x48/apps/velmora.png share/icons/hicolor/64x64/apps/velmora.png
             share/icons/hicolor/128x128/apps/velmora.png share/icons/hicolor/256x256/apps/velmora.png
             share/man/man1/velmora.1.gz share/bash-completion/completions/velmora)
  if(NOT EXISTS "${PREFIX}/${file}")
    string(APPEND problems "  ${file} is not installed\n")
  endif()
endforeach()

file(STRINGS "${PREFIX}/share/applications/velmora.desktop" entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=velmora %f" "Icon=velmora" "MimeType=image/png;")
  if(NOT line IN_LIST entry)
    string(APPEND problems "  the desktop entry lacks the line ${line}\n")
  endif()
endforeach()

# Each icon a PNG of its size with an alpha channel: the signature, the header's width and height, its bit depth
# 8 and colour type 6 (RGBA).
foreach(size 48 64 128 256)
  file(READ "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/velmora.png" head LIMIT 26 HEX)
  math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" side "${side}")
  string(LENGTH "${side}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  set(side "${zeros}${side}")
  if(NOT head MATCHES "^89504e470d0a1a0a0000000d49484452${side}${side}0806$")
    string(APPEND problems "  the ${size} px icon is not a ${size} x ${size} RGBA PNG: ${head}\n")
  endif()
endforeach()

execute_process(COMMAND "${PREFIX}/bin/velmora" --version OUTPUT_VARIABLE version RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version MATCHES "^velmora [0-9.]+\nLicense: MIT [^\n]*\n$")
  string(APPEND problems "  the installed velmora --version says '${version}' (${result})\n")
endif()

# Without a display it is velmora-gui, found in its installed place, that says how to run the windows.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                        "${PREFIX}/bin/velmora"
                RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 1 OR NOT err MATCHES "no display to open the windows on")
  string(APPEND problems "  the installed velmora did not start velmora-gui (${result}): ${err}\n")
endif()

if(problems)
  message(FATAL_ERROR "The installed program:\n${problems}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "installed: velmora, velmora-gui, the desktop entry, the metainfo and the icons")
