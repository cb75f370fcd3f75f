// The font unit's tables, shared by its files (registry, text, .FOT reading); no other unit
// includes this.
#pragma once

#include "framework/zukFont.h"

namespace fontRecords {

// The font with that id, nullptr when absent. Valid until the next font is added or closed.
fontData* Find(int32_t fontId);
// The display's record, nullptr when it has none.
fontDisplay* Display(int32_t displayId);

} // namespace fontRecords
