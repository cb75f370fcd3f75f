// The names the assembler knows: instructions, object types and their
// attributes, properties, built-in routines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vmc {

// How an instruction's operands are written after its byte.
enum class operands {
    none,
    address,
    slot,
    compare,
    arithmetic,
    value,
    routine,
    builtin,
    setProperty,
    getProperty
};

struct instruction {
    const char* name;
    uint8_t opcode;
    operands shape;
};

// The instruction of that mnemonic (any case), nullptr when none.
const instruction* FindInstruction(const std::string& mnemonic);

// Object type number by name (any case), -1 when none.
int32_t FindObjectType(const std::string& name);
// The name of a type number; the number itself outside 0..12.
std::string ObjectTypeName(int32_t type);

// What an attribute holds in the file.
enum class attributeKind { integer, boolean, byte, text, frames, track, thumb, triangles, names };

struct attribute {
    const char* name;
    attributeKind kind;
    int32_t version; // first file version that holds it
};

// The attributes of a type in file order; empty for types outside 0..12.
const std::vector<attribute>& ObjectAttributes(int32_t type);

constexpr int32_t propertyOrder = 255;
// Property number by name (any case) for a type, as read or as set; -1 when none.
int32_t FindProperty(int32_t type, const std::string& name, bool set);
// True for the list's cell property, which takes a cell index operand.
bool PropertyTakesCell(int32_t type, int32_t property);

// Built-in routine number by name without its prefix (any case), -1 when none.
int32_t FindBuiltin(const std::string& name);

} // namespace vmc
