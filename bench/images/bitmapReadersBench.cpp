// Reading a 1024 x 768 24-bit bitmap and a run-length and an uncompressed TGA
// of the same picture through the data-file unit, against a plain copy of each file's bytes and
// against stb_image reading the same file.
#include "framework/zukDataFile.h"
#include "framework/zukImage.h"
#include "framework/zukUtilities.h"

#include <benchmark/benchmark.h>
#include <stb/stb_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// main starts the units, and writeFiles then generates one picture and stores it in a temporary
// folder as three files. Each benchmark is registered with an extension, which fileOf turns into
// the path of one of them. For each file, one loop copies bytes already in memory, one opens it
// through ImageOpen and one through stb_image. The program has its own main because the files must
// exist before the benchmarks run and be removed afterwards.
constexpr int32_t width = 1024;
constexpr int32_t height = 768;

std::string folder() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / "zuk-bench-images").string();
    return path;
}

std::string fileOf(const char* extension) {
    // An extension that starts with a dot is appended as it is, any other after a dash: ".tga"
    // gives picture.tga and "raw.tga" gives picture-raw.tga, so the two TGA files do not collide.
    return folder() + "/picture" + (extension[0] == '.' ? "" : "-") + extension;
}

// The writer only makes run-length files; an uncompressed one is the
// 18-byte header and the pixels as blue, green, red.
void writeUncompressedTga(const imageData& frame) {
    std::string bytes(18, '\0');
    // Type 2 in a TGA header means uncompressed true colour. Width and height follow with the low
    // byte first: 1024 is stored as 0x00 0x04 and 768 as 0x00 0x03. The bytes left at zero declare
    // no id text and no colour map.
    bytes[2] = 2;
    bytes[12] = char(width & 0xFF);
    bytes[13] = char(width >> 8);
    bytes[14] = char(height & 0xFF);
    bytes[15] = char(height >> 8);
    bytes[16] = 24;
    for (uint32_t pixel : frame.pixels) {
        // Pixels are held as 0xRRGGBB, so taking the low byte first gives blue, green, red:
        // 0x112233 is written as 33 22 11.
        bytes += {char(pixel), char(pixel >> 8), char(pixel >> 16)};
    }
    // The stream is a temporary, so the file is flushed and closed by the end of this statement.
    std::ofstream(fileOf("raw.tga"), std::ios::binary) << bytes;
}

// A smooth picture with some noise, so that runs are short as in a photograph.
void writeFiles() {
    std::filesystem::create_directories(folder());
    imageData* head = nullptr;
    imageData* frame = ImageFrameAdd(head);
    frame->width = width;
    frame->height = height;
    frame->bitsPerPixel = 24;
    frame->pixels.resize(size_t(width) * height);
    uint32_t noise = 12345;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // A fixed seed and wrapping unsigned arithmetic give the same picture on every run.
            noise = noise * 1103515245u + 12345u;
            // Red rises from 0 to 254 across the picture (1023 * 255 / 1024 is 254) and green does
            // the same downwards, so neither leaves its byte.
            const uint32_t red = uint32_t(x * 255 / width);
            const uint32_t green = uint32_t(y * 255 / height);
            // The noise comes from the upper bits, as the low bits of such a generator repeat
            // quickly. The mask keeps blue between 0 and 63.
            const uint32_t blue = (noise >> 16) & 0x3F;
            frame->pixels[size_t(y) * width + size_t(x)] = (red << 16) | (green << 8) | blue;
        }
    }
    ImageSave(fileOf(".bmp"), head);
    ImageSave(fileOf(".tga"), head);
    // Must come before the list is freed, since the frame belongs to it.
    writeUncompressedTga(*frame);
    ImageListFree(head);
}

std::vector<char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void copyBytes(benchmark::State& state, const char* extension) {
    const std::vector<char> bytes = bytesOf(fileOf(extension));
    std::vector<char> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat the copied bytes as read, so the memcpy cannot be dropped.
        benchmark::ClobberMemory();
    }
}

void readOurs(benchmark::State& state, const char* extension) {
    const std::string path = fileOf(extension);
    for (auto _ : state) {
        imageData* head = nullptr;
        ImageOpen(path, head);
        if (head->width != width || head->placeholder != 0) {
            state.SkipWithError("not read");
        }
        benchmark::DoNotOptimize(head->pixels.data());
        ImageListFree(head);
    }
}

void readStb(benchmark::State& state, const char* extension) {
    const std::string path = fileOf(extension);
    for (auto _ : state) {
        int w = 0;
        int h = 0;
        int channels = 0;
        // The final 4 asks for four channels per pixel, whatever the file holds.
        stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
        if (pixels == nullptr || w != width) {
            state.SkipWithError("not read");
        }
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
}

BENCHMARK_CAPTURE(copyBytes, bmp, ".bmp");
BENCHMARK_CAPTURE(readOurs, bmp, ".bmp");
BENCHMARK_CAPTURE(readStb, bmp, ".bmp");
BENCHMARK_CAPTURE(copyBytes, tga, ".tga");
BENCHMARK_CAPTURE(readOurs, tga, ".tga");
BENCHMARK_CAPTURE(readStb, tga, ".tga");
BENCHMARK_CAPTURE(copyBytes, rawTga, "raw.tga");
BENCHMARK_CAPTURE(readOurs, rawTga, "raw.tga");
BENCHMARK_CAPTURE(readStb, rawTga, "raw.tga");

} // namespace

int main(int argc, char** argv) {
    UtilUnitInitialization();
    DataFileUnitInitialization();
    ImageUnitInitialization();
    // Needs the image unit running, because ImageSave makes two of the three files.
    writeFiles();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ImageUnitFinalization();
    DataFileUnitFinalization();
    UtilUnitFinalization();
    std::filesystem::remove_all(folder());
    return 0;
}
