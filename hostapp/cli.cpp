// Parses the command line against the option and command tables and runs the
// command. Options may stand anywhere, as "--host 9" or "--host=9"; the first
// other word is the command, the rest its arguments. Each command builds its
// own Host for the chosen host version and prints alerts and diagnostics on
// the error stream.
#include "hostapp/cli.h"

#include <map>

#include "hostapp/host.h"
#include "hostapp/loader/plugin_folder.h"

namespace hostapp {
namespace {

struct Invocation {
  std::map<std::string, std::string> options;  // "--host" -> "CS2"
  std::vector<std::string> args;               // the command's own words
  HostVersion version = HostVersion::CS2;
  std::ostream& out;
  std::ostream& err;
};

struct Option {
  const char* name;
  const char* value;  // what the value looks like in the usage
  const char* help;
};

const Option kOptions[] = {
    {"--host", "8|9|10|CS2", "host version to play (default CS2)"},
    {"--plugins", "DIR", "plug-in folder (default $ORVANTA_PLUGIN_DIR, else ../plugins beside orvanta)"},
};

struct Command {
  const char* name;
  const char* arguments;  // shown after the name in the usage
  int argumentCount;
  const char* help;
  int (*run)(Invocation& invocation);
};

// Loads and starts both deliverables of the host; answers whether they started.
// The caller shuts them down (the host does so when it goes).
bool startHost(Host& host, Invocation& invocation) {
  host.setAlertSink([&invocation](const Alert& alert) {
    invocation.err << "orvanta: " << (alert.plugin.empty() ? "" : alert.plugin + ": ")
                   << (alert.kind == Alert::Beep ? std::string("beep") : "alert: " + alert.text) << '\n';
  });
  host.setDiagnosticSink([&invocation](const std::string& text) { invocation.err << "orvanta: " << text << '\n'; });
  auto flag = invocation.options.find("--plugins");
  const std::string folder = pluginFolder(flag == invocation.options.end() ? "" : flag->second);
  std::string error;
  if (!host.loadDeliverables(folder, {PluginKind::Cutting, PluginKind::Marks}, &error)) {
    invocation.err << "orvanta: " << error << '\n';
    return false;
  }
  return host.startAll();
}

int runMenus(Invocation& invocation) {
  Host host(invocation.version);
  if (!startHost(host, invocation)) return 1;
  host.menus().print(invocation.out);
  // Shut-down makes the plug-ins write their settings files.
  host.shutdownAll();
  host.closeAll();
  return 0;
}

const Command kCommands[] = {
    {"menus", "", 0, "start both plug-ins of the host and print the menu tree", runMenus},
};

void printUsage(std::ostream& out) {
  out << "usage: orvanta [options] COMMAND [arguments]\n\noptions:\n";
  for (const Option& option : kOptions) {
    out << "  " << option.name << ' ' << option.value << "\n      " << option.help << '\n';
  }
  out << "  --help\n      show this text\n\ncommands:\n";
  for (const Command& command : kCommands) {
    out << "  " << command.name << (command.arguments[0] ? " " : "") << command.arguments << "\n      "
        << command.help << '\n';
  }
}

int usageError(std::ostream& err, const std::string& what) {
  err << "orvanta: " << what << '\n';
  printUsage(err);
  return 2;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Invocation invocation{{}, {}, HostVersion::CS2, out, err};
  const Command* command = nullptr;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--help" || word == "-h") {
      printUsage(out);
      return 0;
    }
    if (word.starts_with("-")) {
      const size_t equals = word.find('=');
      const std::string name = word.substr(0, equals);
      const Option* option = nullptr;
      for (const Option& candidate : kOptions) {
        if (name == candidate.name) option = &candidate;
      }
      if (option == nullptr) return usageError(err, "unknown option " + name);
      if (equals != std::string::npos) {
        invocation.options[name] = word.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        invocation.options[name] = args[++i];
      } else {
        return usageError(err, name + " needs a value");
      }
      continue;
    }
    if (command == nullptr) {
      for (const Command& candidate : kCommands) {
        if (word == candidate.name) command = &candidate;
      }
      if (command == nullptr) return usageError(err, "unknown command " + word);
    } else {
      invocation.args.push_back(word);
    }
  }
  if (command == nullptr) return usageError(err, "no command given");
  if (static_cast<int>(invocation.args.size()) != command->argumentCount) {
    return usageError(err, std::string(command->name) + " takes " + std::to_string(command->argumentCount) +
                               " argument(s)");
  }
  auto host = invocation.options.find("--host");
  if (host != invocation.options.end()) {
    const std::optional<HostVersion> version = parseHostVersion(host->second);
    if (!version) return usageError(err, "unknown host version " + host->second);
    invocation.version = *version;
  }
  return command->run(invocation);
}

}  // namespace hostapp
