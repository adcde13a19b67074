// The plug-ins name files by their Windows paths ("C:\WINDOWS\TarvixILCS2.ini",
// "Z:\home\me\Vinyl.kxf"), which a person cannot open as they stand. A line
// for the person gets each such path's file on this machine beside it.
#pragma once

#include <string>

namespace hostapp {

// `text` with " (/linux/path)" after each Windows path in it. A path may hold
// spaces, so where it ends is found on the disk: the longest reading that
// names a file or folder, else the shortest that names a file with an
// extension in a folder that exists (one not made yet); a path found on
// neither is left as it stands.
std::string withLocalPaths(const std::string& text);
// A file as a line names it: its Windows path, then its path here in brackets.
std::string besideItsFile(const std::string& windowsPath, const std::string& unixPath);

}  // namespace hostapp
