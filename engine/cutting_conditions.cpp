// Cutting conditions by output method. The pass memory (condition number,
// speed, force, quality) makes a run of objects with one condition cost one
// block of lines; the job memory (line type, pitch) tells the trailer what to
// reset. Media names are looked up exactly, with case.
#include "engine/cutting_conditions.h"

#include <cstdio>
#include <set>

#include "core/attach_list.h"
#include "core/media_list.h"
#include "core/message_box.h"
#include "core/settings.h"
#include "engine/command_line.h"
#include "engine/output_iterator.h"
#include "engine/units.h"
#include "resources/string_ids.h"

namespace {

int fail(CommandState& state) {
  // Records kStreamWriteFailed and answers 0, so each sender returns at the first refused line.
  state.failure = kStreamWriteFailed;
  return 0;
}

int sendSetNow(const CutSettings& s, CommandState& state) {
  // setNowPending 1 asks for the block once; it is cleared only after every line went out, so a
  // refusal leaves it pending.
  if (state.setNowPending != 1) return 1;
  const MediaCondition& m = s.currentMedia;
  PlotterSpooler* spooler = s.spooler;
  // Condition numbers go out one-based: conditionNo 0 sends "J" with 1, and speed and force are
  // tagged with the same 1.
  int64_t number = int64_t{m.conditionNo} + 1;
  if (!sendCommand(spooler, "J", {number})) return fail(state);
  // Speed goes out with 100 added, so speed 5 is sent as 105; a zero speed, or a zero force or
  // quality, sends no line for it.
  if (m.speed != 0 && !sendCommand(spooler, "!", {int64_t{m.speed} + 100, number})) return fail(state);
  if (m.force != 0 && m.quality != 0 && !sendCommand(spooler, "*", {m.quality, m.force, number})) return fail(state);
  if (!sendCommand(spooler, "L", {m.lineType})) return fail(state);
  // A pitch is sent only for a non-zero line type.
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
    // The same item as the last object sends nothing; the memory is updated even to null, so a
    // later object of the earlier item chooses again.
    if (item == state.lastLayerItem) return nullptr;
    state.lastLayerItem = item;
    if (item == nullptr) return nullptr;
    // With bUse 0 the item's own media is ignored and DefaultMedia is chosen.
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
  // A new condition number makes jSent true, which forces speed, force, line type and pitch out
  // again for that number.
  if (m->conditionNo != state.lastConditionNo) {
    state.lastConditionNo = m->conditionNo;
    if (!sendCommand(spooler, "J", {int64_t{m->conditionNo} + 1})) return fail(state);
    jSent = true;
  }
  // The tag comes from the memory, which by now equals m->conditionNo.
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
  // The pitch test reads the line type just stored, so a change to line type 0 sends no "B" and
  // leaves lastPitch as it was.
  if (state.lastLineType != 0 && (jSent || m->pitchMM != state.lastPitch)) {
    state.lastPitch = m->pitchMM;
    if (!sendCommand(spooler, "B", {mmToSteps(m->pitchMM, s.StepSize)})) return fail(state);
  }
  return 1;
}

// Layers and colours named one note each, before one note counts the rest.
constexpr int kToldItems = 20;

bool conditionLoaded(const CutSettings& s, const char* media) {
  // find answers a negative index for a name the library lacks; no library counts as not loaded.
  return s.mediaList != nullptr && s.mediaList->find(media) >= 0;
}

}  // namespace

void tellConditionsNotLoaded(const CutSettings* settings) {
  if (settings == nullptr) return;
  const CutSettings& s = *settings;
  const bool byLayer = s.OutPutMethod == kConditionsByLayer;
  // Only plots by layer or by colour are checked.
  if (!byLayer && s.OutPutMethod != kConditionsByColor) return;
  // Items are told apart by address, so a layer shared by 1000 objects is told once.
  std::set<const void*> seen;
  int told = 0, more = 0;
  CutObject object;
  for (int32_t i = 0; i < getObjCnt(); ++i) {
    // Frame objects are skipped: they take the default media.
    if (!getCutObject(i, &object) || object.isFrame != 0) continue;
    const LayerItem* layer = object.layerItem;
    const ColorItem* color = object.colorItem;
    const void* item = byLayer ? static_cast<const void*>(layer) : static_cast<const void*>(color);
    if (item == nullptr || !seen.insert(item).second) continue;
    const int32_t bUse = byLayer ? layer->bUse : color->bUse;
    const char* media = byLayer ? layer->media : color->media;
    // An item with bUse 0, or whose media the library holds, needs no note.
    if (bUse == 0 || conditionLoaded(s, media)) continue;
    // Past kToldItems notes the rest are only counted: 25 unloaded items give 20 notes and one
    // closing note with 5.
    if (told == kToldItems) {
      ++more;
      continue;
    }
    ++told;
    if (byLayer) {
      showNoteFormat(kStrLayerMediaNotLoaded, layer->name, media);
      continue;
    }
    char name[64];
    // Colours are named by their components in their own model; 64 bytes hold four %d values with
    // their labels.
    if (color->isRGB != 0)
      std::snprintf(name, sizeof name, "R%d G%d B%d", color->red, color->green, color->blue);
    else
      std::snprintf(name, sizeof name, "C%d M%d Y%d K%d", color->cyan, color->magenta, color->yellow, color->black);
    showNoteFormat(kStrColorMediaNotLoaded, name, media);
  }
  if (more > 0) showNoteFormat(kStrMoreMediaNotLoaded, more);
}

int sendCuttingConditions(const CutSettings* settings, const CutObject& object) {
  // A null settings sends nothing and answers 1, as do kConditionsOfPlotter and any other unknown
  // method.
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
