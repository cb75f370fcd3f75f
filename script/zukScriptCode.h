// The code readers of the script runtime: bytes, numbers, texts and operands
// read at a code address of a script.
#pragma once

#include <cstdint>
#include <string>

#include "script/zukScriptRecords.h"

// ---- Code readers ----
// Each advances pc past what it read, or sets pc := -1 when the bytes are
// not there or are not valid.
void ScriptCodeReadByte(int32_t scriptIndex, int32_t& pc, uint8_t& result);
void ScriptCodeReadInt(int32_t scriptIndex, int32_t& pc, int32_t& result);
void ScriptCodeReadWord(int32_t scriptIndex, int32_t& pc, uint16_t& result);
void ScriptCodeReadString(int32_t scriptIndex, int32_t& pc, std::string& result);
void ScriptCodeReadOpcode(int32_t scriptIndex, int32_t& pc, runData& rd);
void ScriptCodeReadImmediate(int32_t scriptIndex, int32_t& pc, parameter& result);
// The slot a slot reference names, given the frame base (-1 when beyond int32).
void ScriptCodeReadSlot(int32_t scriptIndex, int32_t& pc, int32_t frameBase, int32_t& slot);
// Operand A or B: a slot of the thread when isSlot, else an immediate.
void ScriptCodeReadValue(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, bool isSlot,
                         parameter& value);
void ScriptCodeReadCompare(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, const runData& rd,
                           parameter& a, parameter& b, int32_t& address);
// A list cell index operand, as an integer.
void ScriptCodeReadIndex(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, int32_t& index);
