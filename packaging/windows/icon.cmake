# The program's icon for Windows, made from the package's gleaner.svg at the
# sizes Explorer, the taskbar and the title bar ask for: gleaner.ico, which
# the window reads as a Qt resource and gleaner.rc puts into gleaner.exe
# (the icon of the program file, its Start-menu entry and its rules files).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(GLEANER_WINDOWS_ICON ${CMAKE_BINARY_DIR}/gleaner.ico)
set(icon_pngs)
foreach(size 16 24 32 48 64 128 256)
  set(png ${CMAKE_BINARY_DIR}/icon/gleaner-${size}.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icon
                     COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PROJECT_SOURCE_DIR}/packaging/gleaner.svg
                     DEPENDS ${PROJECT_SOURCE_DIR}/packaging/gleaner.svg VERBATIM)
  list(APPEND icon_pngs ${png})
endforeach()
add_custom_command(OUTPUT ${GLEANER_WINDOWS_ICON} COMMAND ${ICOTOOL} -c -o ${GLEANER_WINDOWS_ICON} ${icon_pngs}
                   DEPENDS ${icon_pngs} VERBATIM)
set(GLEANER_WINDOWS_ICON_RESOURCE ${CMAKE_BINARY_DIR}/gleaner.rc)
file(WRITE ${GLEANER_WINDOWS_ICON_RESOURCE} "IDI_ICON1 ICON \"${GLEANER_WINDOWS_ICON}\"\n")
set_source_files_properties(${GLEANER_WINDOWS_ICON_RESOURCE} PROPERTIES OBJECT_DEPENDS ${GLEANER_WINDOWS_ICON})
