// The settings dialog's media and saved-settings dialogs as the user meets
// them: condition folders of real files in the test's prefix, condition
// files and saved-settings files written and read back, and the rows the
// media-type list draws.
#pragma once

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/machine.h"
#include "resources/media_dialogs_ids.h"
#include "tests/e2e/settings_fixture.h"

namespace e2e {

class MediaDialogsTest : public SettingsDialogTest {
 protected:
  // A folder of the test's prefix (made, empty) and its Windows name.
  std::string folder(const std::string& name) {
    const std::string path = home_.path() + "/" + name;
    std::filesystem::create_directories(path);
    return path;
  }
  static std::string win(const std::string& path) { return winstub::toWindowsPath(path); }

  // A condition file as the library writes it.
  static void writeCondition(const std::string& dir, const std::string& name, int speed, int lineType = 0,
                             int pitch = 10, const std::string& type = "MediaSettings") {
    writeText(dir + "/" + name + ".kxf",
              "[Generic]\r\nProduct=Orvanta Version 2.00\r\nType=" + type + "\r\nVersion=2.0\r\n[Settings]\r\n"
              "Condition_No=1\r\nSpeed=" + std::to_string(speed) + "\r\nForce=20\r\nQuality=3\r\nLineType=" +
                  std::to_string(lineType) + "\r\nLinePitch=" + std::to_string(pitch) + "\r\n");
  }

  // The [Plotter] section naming the demo queue and the two condition folders.
  static std::string folders(const std::string& user, const std::string& defaults) {
    return "[Plotter]\r\nDriver=MIROLANT Cutting Plotter\r\nMediaDir=" + win(user) + "\r\nDefMediaDir=" +
           win(defaults) + "\r\n";
  }

  // A profile file as "section/key" -> value, sections and keys as written.
  static std::map<std::string, std::string> keysOf(const std::string& path) {
    std::map<std::string, std::string> keys;
    std::string section, line;
    std::istringstream in(readText(path));
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      if (line.front() == '[') {
        section = line.substr(1, line.find(']') - 1);
      } else if (size_t eq = line.find('='); eq != std::string::npos) {
        keys[section + "/" + line.substr(0, eq)] = line.substr(eq + 1);
      }
    }
    return keys;
  }

  // The condition names of a folder, sorted.
  static std::vector<std::string> conditionFiles(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() == ".kxf") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  User::Plan& expectList() { return user_->expect(kAdmMediaList); }
  User::Plan& expectMedia() { return user_->expect(kAdmMediaSettings); }
};

// The texts a row of the media-type list painted, in column order.
inline std::vector<std::string> rowCells(Dialog& d, size_t row) { return cells(d, kIdcMediaListBox, row); }

inline std::vector<std::string> cellsOf(std::initializer_list<const char*> texts) {
  return std::vector<std::string>(texts.begin(), texts.end());
}

}  // namespace e2e
