// zukModelTable: what the files of the model unit share inside the unit: the
// display table, record lookups and small helpers. Not for other units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/zukModel.h"

struct modelRegistry {
    std::vector<modelDisplay> displays;
    int32_t nextModelId = 1;
    int32_t nextTextureId = 1;
};

modelRegistry& ModelRegistry();

// The model or texture of that id, nullptr when absent; the second form also
// gives the table position of its display.
model* ModelRecord(int32_t modelId);
model* ModelRecord(int32_t modelId, int32_t& displayIndex);
texture* ModelTextureRecord(int32_t textureId);
texture* ModelTextureRecord(int32_t textureId, int32_t& displayIndex);

// Makes the display of that table position current.
bool ModelDisplayMakeCurrent(int32_t displayIndex);

// width x height, 0 when either is below 1.
size_t ModelPixelCount(int32_t width, int32_t height);

// From the last dot on, upper-cased; "" without a dot.
std::string ModelExtension(const std::string& fileName);

// Records or plays the triangles of a model (what a display list holds).
void ModelDrawPolygons(const model& record, const modelDisplay& display);
