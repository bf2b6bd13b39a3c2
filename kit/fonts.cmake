# The kit's fonts, converted at build time from Debian packages by a host tool
# (console-setup-linux, xfonts-base, hershey-fonts-data).
set(KIT_FONT_VGA8 /usr/share/consolefonts/Uni2-VGA8.psf.gz)
set(KIT_FONT_5X8 /usr/share/fonts/X11/misc/5x8.pcf.gz)
set(KIT_FONT_ROMAN /usr/share/hershey-fonts/rowmant.jhf)
foreach(font ${KIT_FONT_VGA8} ${KIT_FONT_5X8} ${KIT_FONT_ROMAN})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Font ${font} is missing: run ./setup.sh to install the font packages")
  endif()
endforeach()

add_executable(font_convert tools/font_convert.cpp)
target_include_directories(font_convert PRIVATE ${CMAKE_SOURCE_DIR})
set(KIT_FONT_DIR ${CMAKE_BINARY_DIR}/generated/fonts)
add_custom_command(
  OUTPUT ${KIT_FONT_DIR}/kit_fonts.cpp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KIT_FONT_DIR}
  COMMAND sh -c "gzip -dc \"$1\" > \"$2\"" sh ${KIT_FONT_VGA8} ${KIT_FONT_DIR}/vga8.psf
  COMMAND sh -c "gzip -dc \"$1\" > \"$2\"" sh ${KIT_FONT_5X8} ${KIT_FONT_DIR}/5x8.pcf
  COMMAND font_convert ${KIT_FONT_DIR}/kit_fonts.cpp ${KIT_FONT_DIR}/vga8.psf
          ${KIT_FONT_DIR}/5x8.pcf ${KIT_FONT_ROMAN}
  DEPENDS font_convert ${KIT_FONT_VGA8} ${KIT_FONT_5X8} ${KIT_FONT_ROMAN}
  COMMENT "Converting the kit's fonts"
  VERBATIM)
set(KIT_GENERATED_SOURCES ${KIT_FONT_DIR}/kit_fonts.cpp)
