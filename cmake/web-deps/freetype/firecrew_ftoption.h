/* FreeType's default options, less the compressed formats: no gzip, LZW or WOFF fonts are loaded, and
   leaving them on would pull in zlib. */
#ifndef FIRECREW_FTOPTION_H
#define FIRECREW_FTOPTION_H

#include <freetype/config/ftoption.h>

#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_USE_LZW
#undef FT_CONFIG_OPTION_SVG

#endif
