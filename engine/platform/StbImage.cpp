// The program's one compiled copy of stb_image (reading images) and stb_image_write (writing
// PNGs). Everything else, tests and tools included, includes the headers without the
// implementation and links against these definitions. stb_image keeps its options (such as the
// vertical flip on load) in globals shared by every reader: a caller that changes one sets it
// back before it returns.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
