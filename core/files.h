// Whether a file exists, as the system has always asked it: a file search
// for the path, closed again at once.
#pragma once

bool fileExists(const char* path);
