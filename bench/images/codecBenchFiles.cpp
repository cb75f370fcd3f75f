// Makes the benchmark files: the JPEGs with libjpeg-turbo, the GIF with the
// image unit's writer.
#include "bench/images/codecBenchFiles.h"

#include "framework/zukDataFile.h"
#include "framework/zukImageFormats.h"
#include "framework/zukImageGIF.h"
#include "framework/zukImageJPG.h"
#include "framework/zukUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <jpeglib.h>
#include <vector>

namespace {

// Computes one synthetic picture from pixel coordinates and writes it under the system's temporary
// directory as two JPEGs that differ only in chroma sampling, and as one palette GIF. The first
// call of the accessor starts the units, writes all three files and keeps their paths for the rest
// of the process; later calls write nothing. Photograph paths are only put together here, not
// looked up.
constexpr int32_t width = 1024;
constexpr int32_t height = 768;

// A photograph-like picture: smooth shading with edges and fine texture.
uint32_t pictureAt(int32_t x, int32_t y) {
    const double shade = 0.5 + 0.5 * std::sin(x / 97.0) * std::cos(y / 61.0);
    const double texture = ((x * 7 + y * 13) % 17) / 17.0;
    const bool edge = ((x / 128) + (y / 96)) % 2 == 0;
    const auto channel = [&](double base) {
        // The largest sum is 200 + 16/17 * 40 + 15, about 252.6, so highlights keep their texture
        // and the clamp is only a guard.
        return uint32_t(std::clamp(base * 200 + texture * 40 + (edge ? 15 : 0), 0.0, 255.0));
    };
    return (channel(shade) << 16) | (channel(1.0 - shade) << 8) |
           channel(0.5 + 0.3 * std::sin((x + y) / 50.0));
}

void jpegWrite(const std::string& path, int32_t lumaSampling) {
    FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    // Has to follow jpeg_set_defaults, which sets the sampling factors itself. RGB input is stored
    // as YCbCr, so component 0 is luma; chroma stays at 1 x 1, and a luma factor of 2 therefore
    // halves chroma both ways (4:2:0), while 1 keeps it full size (4:4:4).
    info.comp_info[0].h_samp_factor = lumaSampling;
    info.comp_info[0].v_samp_factor = lumaSampling;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(width * 3);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t pixel = pictureAt(x, y);
            row[size_t(x * 3)] = JSAMPLE(pixel >> 16);
            row[size_t(x * 3 + 1)] = JSAMPLE(pixel >> 8);
            row[size_t(x * 3 + 2)] = JSAMPLE(pixel);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

codecBenchFiles filesMake() {
    UtilUnitInitialization();
    DataFileUnitInitialization();
    ImageUnitInitialization();
    ImageGIFUnitInitialization();
    ImageJPGUnitInitialization();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zukImageBench";
    std::filesystem::create_directories(folder);
    codecBenchFiles files{(folder / "p420.jpg").string(), (folder / "p444.jpg").string(),
                          (folder / "p.gif").string()};
    jpegWrite(files.jpeg420, 2);
    jpegWrite(files.jpeg444, 1);

    imageData* picture = nullptr;
    imageData& frame = *ImageFrameAdd(picture);
    frame.width = width;
    frame.height = height;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) frame.pixels.push_back(pictureAt(x, y));
    }
    // The GIF: the picture cut down to a 6 x 7 x 6 colour cube.
    for (uint32_t i = 0; i < 252; ++i)
        frame.palette[i] = ((i / 42) * 51 << 16) | ((i / 6 % 7) * 42 << 8) | (i % 6) * 51;
    frame.bitsPerPixel = 8;
    // Stores the palette colour itself, not its index, so the pixels stay in 0xRRGGBB form.
    for (uint32_t& pixel : frame.pixels) pixel = frame.palette[ImagePaletteNearest(frame, pixel)];
    ImageSave(files.gif, picture);
    ImageListFree(picture);
    return files;
}

} // namespace

std::string photoFile(int width, int sampling) {
    return std::string(ZUK_BENCH_PHOTOS) + "/photo-" + std::to_string(width) + "-" +
           std::to_string(sampling) + ".jpg";
}

const codecBenchFiles& CodecBenchFiles() {
    // Built on the first call, so a caller that runs during another file's static initialisation
    // still gets finished paths.
    static const codecBenchFiles files = filesMake();
    return files;
}
