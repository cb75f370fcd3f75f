// The script machine beside Lua 5.4 on the same programs: integer
// arithmetic, a call a step, recursive fib, appending a character, list
// cells appended then read by index (also as the first large list of the
// process), and a branchy fizz-buzz loop. Both run in turn in every
// iteration and must give the same result; the counter VM/Lua is the
// machine's CPU time over Lua's.
#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <map>
#include <sstream>

#include <lua5.4/lua.hpp>

#include "script/zukScript.h"
#include "script/zukScriptTable.h"

namespace {

// The thread's CPU time in seconds: on a loaded machine, wall time would
// count the other programs too.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the loop's code on a fresh main thread and empty list cells; the
// text of its slot 0.
std::string RunScript(int32_t index) {
    while (ScriptStackPop(index, 0)) {
    }
    std::vector<parameter>& cells = ScriptAt(index)->objects[0].list.cells;
    // One release for all the cells: the reset is not the machine's work.
    int64_t bytes = 0;
    for (const parameter& cell : cells) bytes += ScriptValueCost(cell);
    ScriptMemoryRelease(index, bytes);
    cells.clear();
    ScriptThreadStart(index, 0, 0);
    bool ok = false;
    parameter value;
    ScriptStackRead(index, 0, 0, ok, value);
    return ok ? ScriptParamToString(value) : "none";
}

std::string RunLua(lua_State* lua, int reference) {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, reference);
    if (lua_pcall(lua, 0, 1, 0) != LUA_OK) return lua_tostring(lua, -1);
    std::string result =
        lua_isinteger(lua, -1) ? std::to_string(lua_tointeger(lua, -1)) : lua_tostring(lua, -1);
    lua_pop(lua, 1);
    return result;
}

struct loop {
    int32_t index = -1;
    lua_State* lua = nullptr;
    int reference = 0;
};

// The script and the Lua chunk of one loop, made once; checked to agree
// unless first, when the measured runs must be the process's first.
loop& Loop(const std::string& name, benchmark::State& state, bool first = false) {
    static std::map<std::string, loop> loops;
    loop& l = loops[name];
    if (l.lua != nullptr) return l;
    static bool started = false;
    if (!started) ScriptUnitInitialization();
    started = true;
    int32_t id = ScriptNew();
    std::string code = ReadAll(std::string(LOOP_FOLDER) + name + ".vmc");
    script& s = *ScriptAt(ScriptIndexOf(id));
    s.code.assign(code.begin(), code.end());
    // Object 0 of every loop is a list, for the loops that use one.
    objEntry list;
    list.type = scriptObjectList;
    s.objects.push_back(list);
    l.index = ScriptIndexOf(id);
    l.lua = luaL_newstate();
    luaL_openlibs(l.lua);
    if (luaL_loadstring(l.lua, ReadAll(std::string(LUA_FOLDER) + name + ".lua").c_str()) !=
        LUA_OK) {
        state.SkipWithError("Lua chunk does not load");
        return l;
    }
    l.reference = luaL_ref(l.lua, LUA_REGISTRYINDEX);
    if (first) return l;
    std::string script = RunScript(l.index);
    std::string lua = RunLua(l.lua, l.reference);
    if (script != lua)
        state.SkipWithError(("results differ: " + script + " against " + lua).c_str());
    return l;
}

// The machine and Lua in turn, each result checked against the other's.
void Pair(benchmark::State& state, const std::string& name, bool first) {
    loop& l = Loop(name, state, first);
    double vm = 0;
    double lua = 0;
    for (auto _ : state) {
        double start = CpuSeconds();
        std::string script = RunScript(l.index);
        double middle = CpuSeconds();
        std::string chunk = RunLua(l.lua, l.reference);
        double end = CpuSeconds();
        vm += middle - start;
        lua += end - middle;
        if (script != chunk)
            state.SkipWithError(("results differ: " + script + " against " + chunk).c_str());
    }
    state.counters["VM/Lua"] = lua > 0 ? vm / lua : 0;
}

void Warm(benchmark::State& state, const std::string& name) { Pair(state, name, false); }

void First(benchmark::State& state, const std::string& name) { Pair(state, name, true); }

} // namespace

// First of all, so that its list is the process's first large one.
BENCHMARK_CAPTURE(First, ListFirst, std::string("list"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Warm, Arithmetic, std::string("arithmetic"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Warm, Calls, std::string("calls"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Warm, Fib, std::string("fib"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Warm, Append, std::string("append"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Warm, List, std::string("list"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Warm, Branches, std::string("branches"))->Unit(benchmark::kMillisecond);
