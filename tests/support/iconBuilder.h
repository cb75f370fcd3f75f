// iconBuilder: icon and cursor files (a directory of images) and animated
// cursors (RIFF chunks around icon files) for the image tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An icon or cursor file holding the given image blobs (DibIconImageBuild,
// or anything else, such as a PNG signature) with a directory pointing at
// each. type: 1 icon, 2 cursor.
std::vector<uint8_t> IconFileBuild(const std::vector<std::vector<uint8_t>>& images,
                                   uint16_t type = 1);

// One RIFF chunk: identifier, the payload size, the payload, and a
// pad byte when the payload is odd.
std::vector<uint8_t> RiffChunk(const std::string& id, const std::vector<uint8_t>& payload);
// A list: "LIST", size, list type, then the chunks.
std::vector<uint8_t> RiffList(const std::string& type,
                              const std::vector<std::vector<uint8_t>>& chunks);
// "RIFF", size, "ACON", then the chunks.
std::vector<uint8_t> AniFileBuild(const std::vector<std::vector<uint8_t>>& chunks);
