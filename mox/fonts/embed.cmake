# Writes OUT, a C++ source that holds the font files FONTS (a list) as
# bytes, for mox/app/shipped_fonts.h.
set(arrays "")
set(entries "")
set(n 0)
foreach(font IN LISTS FONTS)
  file(READ ${font} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
  get_filename_component(name ${font} NAME)
  string(APPEND arrays "constexpr unsigned char kFont${n}[] = {\n    ${bytes}};\n")
  string(APPEND entries "      {\"${name}\", {reinterpret_cast<const char*>(kFont${n}), sizeof kFont${n}}},\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE ${OUT}.new "// Made by mox/fonts/embed.cmake from mox/fonts/*.tdf.
#include \"mox/app/shipped_fonts.h\"

namespace mox::app {

namespace {
${arrays}}  // namespace

const std::vector<ShippedFont>& ShippedFonts() {
  static const std::vector<ShippedFont> fonts = {
${entries}  };
  return fonts;
}

}  // namespace mox::app
")
# Written again only when it changes, so that nothing is rebuilt for nothing.
configure_file(${OUT}.new ${OUT} COPYONLY)
file(REMOVE ${OUT}.new)
