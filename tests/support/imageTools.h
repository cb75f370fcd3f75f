// imageTools: the Debian image tools (netpbm, ImageMagick, libjpeg and giflib
// programs) run by argument vector, and the binary PPM files they read and
// write, so tests check our pictures with readers that are not ours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Runs a tool by its argument vector, no shell; true when it exits with 0.
bool ToolRun(const std::vector<std::string>& arguments);

// A binary PPM (P6) of 0x00RRGGBB pixels, and the pixels of one.
std::vector<uint8_t> PpmMake(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);
bool PpmRead(const std::string& path, int32_t& width, int32_t& height,
             std::vector<uint32_t>& pixels);
