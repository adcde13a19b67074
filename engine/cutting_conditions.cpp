// Cutting conditions by output method. The pass memory (condition number,
// speed, force, quality) makes a run of objects with one condition cost one
// block of lines; the job memory (line type, pitch) tells the trailer what to
// reset. Media names are looked up exactly, with case.
#include "engine/cutting_conditions.h"

#include "core/attach_list.h"
#include "core/media_list.h"
#include "core/settings.h"
#include "engine/command_line.h"
#include "engine/output_iterator.h"
#include "engine/units.h"

namespace {

int fail(CommandState& state) {
  state.failure = kStreamWriteFailed;
  return 0;
}

int sendSetNow(const CutSettings& s, CommandState& state) {
  if (state.setNowPending != 1) return 1;
  const MediaCondition& m = s.currentMedia;
  PlotterSpooler* spooler = s.spooler;
  int64_t number = int64_t{m.conditionNo} + 1;
  if (!sendCommand(spooler, "J", {number})) return fail(state);
  if (m.speed != 0 && !sendCommand(spooler, "!", {int64_t{m.speed} + 100, number})) return fail(state);
  if (m.force != 0 && m.quality != 0 && !sendCommand(spooler, "*", {m.quality, m.force, number})) return fail(state);
  if (!sendCommand(spooler, "L", {m.lineType})) return fail(state);
  if (m.lineType != 0 && !sendCommand(spooler, "B", {mmToSteps(m.pitchMM, s.StepSize)})) return fail(state);
  state.setNowPending = 0;
  return 1;
}

// The media name chosen for the object, or null when nothing is to be sent.
const char* chooseMedia(const CutSettings& s, const CutObject& object, CommandState& state) {
  if (object.isFrame != 0) {
    // The frame changes the plotter's condition: the next object of the layer
    // or colour cut before it must choose its own again.
    state.lastLayerItem = nullptr;
    state.lastColorItem = nullptr;
    return s.DefaultMedia;
  }
  if (s.OutPutMethod == kConditionsByLayer) {
    const LayerItem* item = object.layerItem;
    if (item == state.lastLayerItem) return nullptr;
    state.lastLayerItem = item;
    if (item == nullptr) return nullptr;
    return item->bUse != 0 ? item->media : s.DefaultMedia;
  }
  const ColorItem* item = object.colorItem;
  if (item == state.lastColorItem) return nullptr;
  state.lastColorItem = item;
  if (item == nullptr) return nullptr;
  return item->bUse != 0 ? item->media : s.DefaultMedia;
}

int sendMediaCondition(const CutSettings& s, const CutObject& object, CommandState& state) {
  const char* name = chooseMedia(s, object, state);
  if (name == nullptr || s.mediaList == nullptr) return 1;
  const MediaCondition* m = s.mediaList->entry(s.mediaList->find(name));
  if (m == nullptr) return 1;  // the plotter keeps the condition in force
  PlotterSpooler* spooler = s.spooler;

  bool jSent = false;
  if (m->conditionNo != state.lastConditionNo) {
    state.lastConditionNo = m->conditionNo;
    if (!sendCommand(spooler, "J", {int64_t{m->conditionNo} + 1})) return fail(state);
    jSent = true;
  }
  int64_t number = int64_t{state.lastConditionNo} + 1;
  if (m->speed != 0 && (jSent || m->speed != state.lastSpeed)) {
    state.lastSpeed = m->speed;
    if (!sendCommand(spooler, "!", {int64_t{m->speed} + 100, number})) return fail(state);
  }
  if (m->force != 0 && m->quality != 0 &&
      (jSent || m->force != state.lastForce || m->quality != state.lastQuality)) {
    state.lastForce = m->force;
    state.lastQuality = m->quality;
    if (!sendCommand(spooler, "*", {m->quality, m->force, number})) return fail(state);
  }
  if (jSent || m->lineType != state.lastLineType) {
    state.lastLineType = m->lineType;
    if (!sendCommand(spooler, "L", {m->lineType})) return fail(state);
  }
  if (state.lastLineType != 0 && (jSent || m->pitchMM != state.lastPitch)) {
    state.lastPitch = m->pitchMM;
    if (!sendCommand(spooler, "B", {mmToSteps(m->pitchMM, s.StepSize)})) return fail(state);
  }
  return 1;
}

}  // namespace

int sendCuttingConditions(const CutSettings* settings, const CutObject& object) {
  if (settings == nullptr) return 1;
  CommandState& state = *commandState();
  switch (settings->OutPutMethod) {
    case kConditionsSetNow:
      return sendSetNow(*settings, state);
    case kConditionsByLayer:
    case kConditionsByColor:
      return sendMediaCondition(*settings, object, state);
    default:
      return 1;
  }
}
