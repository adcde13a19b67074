// The one place that replaces and gives back the layout values of
// registration-mark mode (see mark_mode.h).
#include "core/mark_mode.h"

#include "core/settings.h"

void keepUserLayout(CutSettings* s) {
  s->savedScale = s->Scale;
  s->savedRotate = s->Rotate;
  s->savedCutFrame = s->CutFrame;
  s->savedTile = s->Tile;
  s->savedMatrixCopy = s->MatrixCopy;
}

void enterMarkMode(CutSettings* s) {
  // The values are kept only while no override is active, so entering twice keeps the user's
  // values rather than forced ones.
  if (!s->overrideActive) keepUserLayout(s);
  s->overrideActive = 1;
  s->UseDocumentOrg = 1;
  s->Scale = 100;
  s->Rotate = 0;
  s->CutFrame = 0;
  s->Tile = 0;
  s->MatrixCopy = 0;
}

void keepAsUserLayout(CutSettings* s) {
  if (!s->overrideActive) return;
  s->overrideActive = 0;
  // Clearing the flag first makes enterMarkMode keep the current five values as the user's before
  // forcing again.
  enterMarkMode(s);
}

void putUserLayoutBack(CutSettings* s) {
  if (!s->overrideActive) return;
  s->Scale = s->savedScale;
  s->Rotate = s->savedRotate;
  s->CutFrame = s->savedCutFrame;
  s->Tile = s->savedTile;
  s->MatrixCopy = s->savedMatrixCopy;
}

void leaveMarkMode(CutSettings* s) {
  // Gives back before clearing, since putUserLayoutBack acts only while overrideActive is set.
  putUserLayoutBack(s);
  s->overrideActive = 0;
}
