// The document's file name for the job title. Until the host's document suite
// is reached from here the name is unknown, and the job title falls back to
// its default document name.
#include "engine/document_name.h"

int documentFileName(char* name, size_t capacity) {
  if (name != nullptr && capacity > 0) name[0] = '\0';
  return 0;
}
