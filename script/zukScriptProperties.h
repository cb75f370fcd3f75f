// Object properties of the script runtime: the get and set handlers the
// machine calls for each object type.
#pragma once

#include <cstdint>
#include <string>

#include "script/zukScriptRecords.h"

// ---- Properties ----
// The machine hands every property but the order to these, with pc after
// the property number; they read any further operands, push (get) or
// change the object (set), and set pc := -1 for a property the object's
// type lacks.
void ScriptPropertyGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, int32_t objectIndex,
                       uint8_t property, runData& rd);
// Takes the same object lookup and the same types as the getter, but a property that can be read
// need not be settable, and for lists the numbers differ between the two.
void ScriptPropertySet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, int32_t objectIndex,
                       uint8_t property, runData& rd);
// Property numbers count from 0 in table order: 0 left, 1 top, 2 frame, 3 visible, 4 enabled, 5
// height.
void ScriptObjectButtonGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objButton& object,
                           runData& rd, uint8_t property);
// Takes 0 to 4 with the getter's meaning. The height, 5, can only be read.
void ScriptObjectButtonSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objButton& object,
                           runData& rd, uint8_t property);
void ScriptObjectColorGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objColor& object,
                          runData& rd, uint8_t property);
void ScriptObjectColorSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objColor& object,
                          runData& rd, uint8_t property);
void ScriptObjectDisplayGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc,
                            objDisplay& object, runData& rd, uint8_t property);
void ScriptObjectDisplaySet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc,
                            objDisplay& object, runData& rd, uint8_t property);
// 0 left, 1 top, 2 rotation, 3 frame, 4 visible, 5 alpha.
void ScriptObjectImageGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objImage& object,
                          runData& rd, uint8_t property);
// Takes the same six numbers as the getter. Position, rotation and alpha also change the models of
// every frame, while frame and visible only change the stored field.
void ScriptObjectImageSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objImage& object,
                          runData& rd, uint8_t property);
void ScriptObjectLabelGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objLabel& object,
                          runData& rd, uint8_t property);
void ScriptObjectLabelSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objLabel& object,
                          runData& rd, uint8_t property);
// Property 5 reads a cell index operand after the property number; the other properties read no
// operand of their own before pushing.
void ScriptObjectListGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objList& object,
                         runData& rd, uint8_t property);
// For a cell the index operand comes first and the value second. Setting a cell can also fault
// when the script's memory budget refuses the cost.
void ScriptObjectListSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objList& object,
                         runData& rd, uint8_t property);
// 0 is visible and 1 is frame, both from the object. 2 and 3 are x and y, worked out from the
// pointer's place on the script's logical screen.
void ScriptObjectPointerGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc,
                            objPointer& object, runData& rd, uint8_t property, int32_t displayId);
// Has entries for visible and frame only; the position can't be set through a property.
void ScriptObjectPointerSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc,
                            objPointer& object, runData& rd, uint8_t property);
// 0 left, 1 top, 2 range frame, 3 thumb frame, 4 minimum, 5 maximum, 6 value, 7 visible, 8
// enabled, 9 height.
void ScriptObjectSliderGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objSlider& object,
                           runData& rd, uint8_t property);
// Takes 0 to 8. Changing the minimum, maximum or value keeps minimum <= value <= maximum and
// places the thumb again.
void ScriptObjectSliderSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objSlider& object,
                           runData& rd, uint8_t property);
void ScriptObjectMatGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objMat& object,
                        runData& rd, uint8_t property);
void ScriptObjectMatSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objMat& object,
                        runData& rd, uint8_t property);
void ScriptObjectAtexGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objAtex& object,
                         runData& rd, uint8_t property);
void ScriptObjectAtexSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objAtex& object,
                         runData& rd, uint8_t property);
void ScriptObjectAppObjGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objAppObj& object,
                           runData& rd, uint8_t property);
void ScriptObjectAppObjSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objAppObj& object,
                           runData& rd, uint8_t property);
void ScriptObjectCameraGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objCamera& object,
                           runData& rd, uint8_t property);
void ScriptObjectCameraSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objCamera& object,
                           runData& rd, uint8_t property);
// Moves every model of the set by the change, then stores the new position.
void ScriptFrameSetMoveX(frameSet& frames, int32_t left);
// Works from the difference to the stored top, so going from 40 to 100 moves the models by 60. The
// stored top must therefore match where the models really lie.
void ScriptFrameSetMoveY(frameSet& frames, int32_t top);
