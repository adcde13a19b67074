// Any bytes as the registration-mark record a document carries: the title
// of its marks layer after the layer's name, and (after the first NUL) the
// text object of the older form. The cutting plug-in of one build reads it
// inside a real command of the stand-in host: never a crash, and no field
// it fills is anything but a finite number.
#include <dlfcn.h>
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/mark_record.h"
#include "core/settings.h"
#include "fuzz/fuzz_check.h"
#include "hostapp/adm/dialog_manager.h"
#include "hostapp/document/builder.h"
#include "hostapp/host.h"
#include "hostapp/user/user.h"
#include "platform/win/machine.h"

namespace {

// Built once per process and kept for every input: the host, its dialog manager and user, the
// loaded plug-in, and three probe functions found by name, of which init and read take the
// CutSettings being filled.
struct Session {
  std::string home;
  std::unique_ptr<hostapp::Host> host;
  std::unique_ptr<hostapp::adm::DialogManager> dialogs;
  std::unique_ptr<hostapp::user::User> user;
  hostapp::PluginRecord* plugin = nullptr;
  void (*setAction)(void (*)(void*), void*) = nullptr;
  int (*init)(CutSettings*) = nullptr;
  int (*read)(CutSettings*) = nullptr;
};
// Points at the static Session of LLVMFuzzerInitialize; removeHome checks it for null before
// removing the home at exit.
Session* gSession = nullptr;

void removeHome() {
  std::error_code ignored;
  if (gSession) std::filesystem::remove_all(gSession->home, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static Session session;
  gSession = &session;
  std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  session.home = pattern;
  std::atexit(removeHome);
  winstub::setHome(session.home.c_str());
  session.host = std::make_unique<hostapp::Host>(hostapp::HostVersion::CS2);
  session.dialogs = std::make_unique<hostapp::adm::DialogManager>(*session.host);
  session.user = std::make_unique<hostapp::user::User>(*session.dialogs);
  std::string error;
  session.plugin = session.host->load(FUZZ_PROBE_PATH, &error);
  if (session.plugin == nullptr || session.host->startup(*session.plugin) != kNoErr) std::abort();
  // RTLD_NOLOAD only hands back the library that host->load has already opened, so the probe
  // symbols come from the copy the host started, not a second load.
  void* library = dlopen(FUZZ_PROBE_PATH, RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) std::abort();
  session.setAction = reinterpret_cast<void (*)(void (*)(void*), void*)>(dlsym(library, "ProbeSetAction"));
  session.init = reinterpret_cast<int (*)(CutSettings*)>(dlsym(library, "ProbeInitSettings"));
  session.read = reinterpret_cast<int (*)(CutSettings*)>(dlsym(library, "ProbeReadMarkRecord"));
  if (!session.setAction || !session.init || !session.read) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  // The record is the bytes before the first NUL, at most 300; with no NUL, find gives npos and
  // the whole input, cut to 300, is the record.
  const std::string record = input.substr(0, std::min<std::size_t>(nul, 300));
  doc::Builder b;
  b.layer(std::string(kMarksLayerTitle) + " " + record).rect(0, 0, 10, 10);
  // The older text object exists only when a NUL was found; it takes everything after it, possibly
  // nothing.
  if (nul != std::string::npos) b.text(1, 1, input.substr(nul + 1));
  b.layer("Art", doc::LayerOptions{.visible = true, .locked = false, .current = true}).rect(0, 0, 5, 5);
  gSession->host->setDocument(std::make_unique<doc::Document>(b.build()));

  // The lambda captures nothing so it can convert to the plain function pointer setAction takes;
  // the session and the settings reach it through this struct as the void* context.
  struct Call {
    Session* s;
    CutSettings settings;
    int result = -1;
  } call{gSession, {}, -1};
  gSession->setAction(
      [](void* context) {
        auto* c = static_cast<Call*>(context);
        // Zeroed before init, so any field neither init nor read sets is 0 rather than bytes left
        // from the last run.
        std::memset(&c->settings, 0, sizeof c->settings);
        c->s->init(&c->settings);
        c->result = c->s->read(&c->settings);
      },
      &call);
  MenuMessage message{};
  gSession->host->send(*gSession->plugin, "AI Menu", "AI Go", &message.d);
  // Cleared once the command returns, since the action's context points at this call, which ends
  // with this input.
  gSession->setAction(nullptr, nullptr);
  FUZZ_CHECK(call.result == 0 || call.result == 1);
  const CutSettings& s = call.settings;
  // Each field is widened to double; a NaN or infinity from the record aborts the run.
  for (double v : {double(s.markLength), double(s.markThickness), double(s.autoCorrectX), double(s.autoCorrectY),
                   double(s.measuredDistanceX)})
    FUZZ_CHECK(std::isfinite(v));
  return 0;
}
