// The script machine beside Lua 5.4 on three loops of a million steps:
// integer arithmetic, a call a step, appending a character. Each pair must
// give the same result; time per step is the figure to compare.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <sstream>

#include <lua5.4/lua.hpp>

#include "script/zukScript.h"

namespace {

constexpr int64_t steps = 1000000;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the loop's code on a fresh main thread; the text of its slot 0.
std::string RunScript(int32_t index) {
    while (ScriptStackPop(index, 0)) {
    }
    ScriptThreadStart(index, 0, 0);
    bool ok = false;
    parameter value;
    ScriptStackRead(index, 0, 0, ok, value);
    return ok ? ScriptParamToString(value) : "none";
}

std::string RunLua(lua_State* lua, int reference) {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, reference);
    if (lua_pcall(lua, 0, 1, 0) != LUA_OK) return lua_tostring(lua, -1);
    std::string result = lua_isinteger(lua, -1) ? std::to_string(lua_tointeger(lua, -1)) : lua_tostring(lua, -1);
    lua_pop(lua, 1);
    return result;
}

struct loop {
    int32_t index = -1;
    lua_State* lua = nullptr;
    int reference = 0;
};

// The script and the Lua chunk of one loop, made once; checked to agree.
loop& Loop(const std::string& name, benchmark::State& state) {
    static std::map<std::string, loop> loops;
    loop& l = loops[name];
    if (l.lua != nullptr) return l;
    ScriptUnitInitialization();
    int32_t id = ScriptNew();
    std::string code = ReadAll(std::string(LOOP_FOLDER) + name + ".vmc");
    ScriptAt(ScriptIndexOf(id))->code.assign(code.begin(), code.end());
    l.index = ScriptIndexOf(id);
    l.lua = luaL_newstate();
    luaL_openlibs(l.lua);
    if (luaL_loadstring(l.lua, ReadAll(std::string(LUA_FOLDER) + name + ".lua").c_str()) != LUA_OK) {
        state.SkipWithError("Lua chunk does not load");
        return l;
    }
    l.reference = luaL_ref(l.lua, LUA_REGISTRYINDEX);
    std::string script = RunScript(l.index);
    std::string lua = RunLua(l.lua, l.reference);
    if (script != lua) state.SkipWithError(("results differ: " + script + " against " + lua).c_str());
    return l;
}

void Script(benchmark::State& state, const std::string& name) {
    loop& l = Loop(name, state);
    for (auto _ : state) benchmark::DoNotOptimize(RunScript(l.index));
    state.SetItemsProcessed(state.iterations() * steps);
}

void Lua(benchmark::State& state, const std::string& name) {
    loop& l = Loop(name, state);
    for (auto _ : state) benchmark::DoNotOptimize(RunLua(l.lua, l.reference));
    state.SetItemsProcessed(state.iterations() * steps);
}

} // namespace

BENCHMARK_CAPTURE(Script, Arithmetic, std::string("arithmetic"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lua, Arithmetic, std::string("arithmetic"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Script, Calls, std::string("calls"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lua, Calls, std::string("calls"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Script, Append, std::string("append"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lua, Append, std::string("append"))->Unit(benchmark::kMillisecond);
