// scriptBuilder: puts a script into the script table without a file: code
// from assembler text, app routine names, objects with their orders and
// cameras with the names they show. The records are filled as the loader
// and compile step leave them, without assets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class scriptBuilder {
  public:
    scriptBuilder& routine(const std::string& name);
    // An object of a type (any number) on display 1 unless given.
    scriptBuilder& object(int32_t type, const std::string& name, int32_t order = 0,
                          int32_t displayId = 1);
    // A camera showing the objects of those names.
    scriptBuilder& camera(const std::string& name, const std::vector<std::string>& shows,
                          int32_t order = 0);
    // Listener code at a label of the code.
    scriptBuilder& listener(const std::string& label);
    // Assembler lines of the code section; may name the routines and objects.
    scriptBuilder& code(const std::string& text);
    // Adds the script; its ID, 0 (and a failed test) when the code does not assemble.
    int32_t build();
    // build, then runs the start-up code from address 0 on the main thread.
    int32_t start();
    // Code address of a label of the last build.
    int32_t address(const std::string& label) const;

  private:
    struct objectSpec {
        int32_t type;
        std::string name;
        int32_t order;
        int32_t displayId;
        std::vector<std::string> shows;
    };
    std::vector<std::string> routines_;
    std::vector<objectSpec> objects_;
    std::string listener_;
    std::string code_;
    std::vector<std::pair<std::string, int32_t>> labels_;
};

// The values of a thread's stack as "i:5", "b:true", "s:text", bottom first.
std::vector<std::string> scriptStack(int32_t scriptId, int32_t threadIndex = 0);
std::string scriptValueText(int32_t kind, int32_t intValue, bool boolValue,
                            const std::string& text);
