// Decoding the same 1024 x 768 files with the image unit's JPEG and GIF
// readers (through the data-file unit) and with stb_image, libjpeg-turbo and
// giflib.
#include "bench/images/codecBenchFiles.h"

#include "framework/zukImage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <gif_lib.h>
#include <jpeglib.h>
#include <stb/stb_image.h>
#include <string>
#include <vector>

namespace {

// Times whole decodes from a path to pixels in memory, so opening the file, setting up the decoder
// and freeing it all count in each iteration. Every decoder has one function taking the benchmark
// state and a path, and hands its pixels to DoNotOptimize so that the work is not optimised away.
// The generated files are bound to these functions by macros at the end, the photographs by a
// lambda that runs during static initialisation.
void zukDecode(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        imageData* head = nullptr;
        ImageOpen(path, head);
        benchmark::DoNotOptimize(head->pixels.data());
        ImageListFree(head);
    }
}

void stbDecode(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        int width = 0;
        int height = 0;
        int channels = 0;
        // The final 4 asks for four channels whatever the file holds, so the output is four bytes
        // a pixel, as in the libjpeg-turbo run.
        unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
}

void turboDecode(benchmark::State& state, const std::string& path) {
    // Kept outside the loop: after the first iteration the resize finds the room already there and
    // allocates nothing.
    std::vector<JSAMPLE> pixels;
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "rb");
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        jpeg_read_header(&info, TRUE);
        // Must stand between jpeg_read_header, which picks a default output space, and
        // jpeg_start_decompress, which fixes it. BGRX in memory reads as 0xRRGGBB in the low 24
        // bits of a little-endian 32-bit word.
        info.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&info);
        pixels.resize(size_t(info.output_width) * info.output_height * 4);
        while (info.output_scanline < info.output_height) {
            // jpeg_read_scanlines advances output_scanline, so the target is worked out afresh
            // each time: at width 1024, row 2 starts at byte 8192.
            JSAMPROW row = pixels.data() + size_t(info.output_scanline) * info.output_width * 4;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        benchmark::DoNotOptimize(pixels.data());
    }
}

// giflib gives indexes; the colours are looked up as the unit's reader does.
void giflibDecode(benchmark::State& state, const std::string& path) {
    std::vector<uint32_t> pixels;
    for (auto _ : state) {
        int error = 0;
        GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
        DGifSlurp(gif);
        const SavedImage& image = gif->SavedImages[0];
        // A frame's own colour map takes precedence over the file's global one.
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        // The count comes from the logical screen while RasterBits holds the first frame, so the
        // loop relies on that frame covering the whole screen.
        const size_t count = size_t(gif->SWidth) * size_t(gif->SHeight);
        pixels.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const GifColorType& colour = map->Colors[image.RasterBits[i]];
            pixels[i] = (uint32_t(colour.Red) << 16) | (uint32_t(colour.Green) << 8) | colour.Blue;
        }
        DGifCloseFile(gif, &error);
        benchmark::DoNotOptimize(pixels.data());
    }
}

// Bound during static initialisation, so writing the files falls outside every timed loop.
const codecBenchFiles& files = CodecBenchFiles();

// The photographs, each decoded by the three.
const bool photosRegistered = [] {
    for (int width : {1024, 2048}) {
        for (int sampling : {420, 444}) {
            const std::string name =
                "/photo" + std::to_string(width) + "_" + std::to_string(sampling);
            const std::string path = photoFile(width, sampling);
            // RegisterBenchmark keeps its own copy of path, which goes out of scope before the
            // benchmark runs.
            benchmark::RegisterBenchmark(("zukDecode" + name).c_str(), zukDecode, path)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("stbDecode" + name).c_str(), stbDecode, path)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("turboDecode" + name).c_str(), turboDecode, path)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

} // namespace

BENCHMARK_CAPTURE(zukDecode, jpeg420, files.jpeg420)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stbDecode, jpeg420, files.jpeg420)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(turboDecode, jpeg420, files.jpeg420)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(zukDecode, jpeg444, files.jpeg444)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stbDecode, jpeg444, files.jpeg444)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(turboDecode, jpeg444, files.jpeg444)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(zukDecode, gif, files.gif)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(giflibDecode, gif, files.gif)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stbDecode, gif, files.gif)->Unit(benchmark::kMillisecond);
