// Builds scripts in the script table from assembler text.
#include "tests/support/scriptBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/zukUtilities.h"
#include "script/zukScript.h"
#include "script/zukScriptTable.h"
#include "tools/vmcasm/vmcAssembler.h"

namespace {

// Entries sorted by order, equal orders keeping their place.
void SortEntries(std::vector<drawEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const drawEntry& a, const drawEntry& b) { return a.order < b.order; });
}

// Resolves the camera's names to indexes into s.objects, so all objects must be in place before.
// The comparison is exact and relies on build having upper-cased both sides. A name shared by
// several objects adds each of them, a name listed twice adds its object twice, and a name without
// an object adds nothing; cameras are never shown by a camera. Names B and A with orders 1 and 0
// end up as A, then B.
void FillCamera(script& s, objEntry& camera) {
    for (const std::string& name : camera.camera.objectNames) {
        for (size_t i = 0; i < s.objects.size(); ++i) {
            objEntry& shown = s.objects[i];
            if (shown.type == scriptObjectCamera || shown.name != name) continue;
            camera.camera.objects.push_back({shown.order, static_cast<int32_t>(i)});
            shown.cameraOwned = true;
        }
    }
    SortEntries(camera.camera.objects);
}

} // namespace

scriptBuilder& scriptBuilder::routine(const std::string& name) {
    routines_.push_back(name);
    return *this;
}

// Only notes the object; nothing reaches the script table before build. The order of these calls,
// together with those of camera, fixes each object's index.
scriptBuilder& scriptBuilder::object(int32_t type, const std::string& name, int32_t order,
                                     int32_t displayId) {
    objects_.push_back({type, name, order, displayId, {}});
    return *this;
}

scriptBuilder& scriptBuilder::camera(const std::string& name, const std::vector<std::string>& shows,
                                     int32_t order) {
    objects_.push_back({scriptObjectCamera, name, order, 1, shows});
    return *this;
}

scriptBuilder& scriptBuilder::listener(const std::string& label) {
    listener_ = label;
    return *this;
}

scriptBuilder& scriptBuilder::code(const std::string& text) {
    // The newline keeps the text of successive calls on separate lines.
    code_ += text;
    code_ += "\n";
    return *this;
}

// Assembles generated source to get code, labels and the listener address, then fills the script
// record by hand from the same lists. An assembler error returns before ScriptNew, so no script is
// added. Each further call adds another script and replaces the labels.
int32_t scriptBuilder::build() {
    std::string source;
    for (const std::string& name : routines_) source += ".routine \"" + name + "\"\n";
    // Cameras are declared like any other object, without the names they show; those go straight
    // into the entries below. Both loops walk objects_ in the same order, so positions in the
    // source and in s.objects agree.
    for (const objectSpec& o : objects_) {
        source += ".object " + std::to_string(o.type) + " \"" + o.name + "\" display " +
                  std::to_string(o.displayId) + " order " + std::to_string(o.order) + "\n.end\n";
    }
    if (!listener_.empty()) source += ".listener " + listener_ + "\n";
    source += ".code\n" + code_;
    vmcAssembly assembly;
    std::string error;
    if (!VmcAssemble(source, "built.vms", {}, assembly, error)) {
        ADD_FAILURE() << error;
        return 0;
    }
    labels_.assign(assembly.labels.begin(), assembly.labels.end());
    int32_t id = ScriptNew();
    script& s = *ScriptAt(ScriptIndexOf(id));
    s.fileName = "built.vmc";
    s.appRoutines = routines_;
    s.code = assembly.code;
    s.hasListener = static_cast<uint8_t>(assembly.listenerFlag);
    s.listenerAddress = assembly.listenerAddress;
    for (const objectSpec& o : objects_) {
        objEntry entry;
        entry.name = UtilUpperCase(o.name);
        entry.type = o.type;
        entry.displayId = o.displayId;
        entry.order = o.order;
        for (const std::string& shown : o.shows)
            entry.camera.objectNames.push_back(UtilUpperCase(shown));
        // The size is read before the entry is appended and so is the entry's own index: 0 for the
        // first object. Swapping the two lines would shift every index by one.
        s.drawList.push_back({o.order, static_cast<int32_t>(s.objects.size())});
        s.objects.push_back(std::move(entry));
    }
    SortEntries(s.drawList);
    // A second pass, because a camera may show objects that were added after it.
    for (objEntry& entry : s.objects) {
        if (entry.type == scriptObjectCamera) FillCamera(s, entry);
    }
    return id;
}

int32_t scriptBuilder::start() {
    int32_t id = build();
    // A failed build starts nothing; the test failure has already been reported there.
    if (id != 0) ScriptThreadStart(ScriptIndexOf(id), 0, 0);
    return id;
}

int32_t scriptBuilder::address(const std::string& label) const {
    for (const auto& [name, at] : labels_) {
        if (name == label) return at;
    }
    ADD_FAILURE() << "no label " << label;
    // Not 0, since 0 is a valid code address.
    return -1;
}

std::string scriptValueText(int32_t kind, int32_t intValue, bool boolValue,
                            const std::string& text) {
    switch (kind) {
        case scriptKindInt:
            return "i:" + std::to_string(intValue);
        case scriptKindBool:
            return boolValue ? "b:true" : "b:false";
        case scriptKindString:
            return "s:" + text;
        default:
            return "?" + std::to_string(kind);
    }
}

std::vector<std::string> scriptStack(int32_t scriptId, int32_t threadIndex) {
    std::vector<std::string> values;
    scriptThread* t = ScriptThreadAt(ScriptIndexOf(scriptId), threadIndex);
    // Keeps a missing thread apart from one whose stack is empty, which gives an empty vector.
    if (t == nullptr) return {"no thread"};
    for (const parameter& p : t->stack)
        values.push_back(scriptValueText(p.valueKind, p.intValue, p.boolValue, p.stringValue));
    return values;
}
