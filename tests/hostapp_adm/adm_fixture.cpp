// The dialog tests' fixture: suites acquired around a test's body (and
// released, so every message stays balanced), the hook procedures, and
// readers over the suites.
#include "tests/hostapp_adm/adm_fixture.h"

#include "platform/win/desktop.h"

namespace hostapp::test {

// Filled by AdmTest::run for the length of a body and reset in SetUp. The readers below
// dereference it, so they only work inside run.
Suites gS;
// Holds the per-test behaviour; SetUp and TearDown clear it so no lambda is called after its test.
Hooks gHooks;

// Each hook forwards to the matching gHooks function when one is set. Otherwise init answers
// kNoErr, the track hooks answer 1, and the rest do nothing.
HostErr hookInit(ADMDialogRef dialog) { return gHooks.init ? gHooks.init(dialog) : kNoErr; }
void hookDestroy(ADMDialogRef dialog) {
  if (gHooks.destroy) gHooks.destroy(dialog);
}
void hookNotify(ADMItemRef item, ADMNotifierRef notifier) {
  if (gHooks.notify) gHooks.notify(item, notifier);
}
void hookDraw(ADMItemRef item, ADMDrawerRef drawer) {
  if (gHooks.draw) gHooks.draw(item, drawer);
}
HostBool hookTrack(ADMItemRef item, ADMTrackerRef tracker) {
  return gHooks.track ? gHooks.track(item, tracker) : 1;
}
void hookItemDestroy(ADMItemRef item) {
  if (gHooks.itemDestroy) gHooks.itemDestroy(item);
}
void hookEntryDraw(ADMEntryRef entry, ADMDrawerRef drawer) {
  if (gHooks.entryDraw) gHooks.entryDraw(entry, drawer);
}
HostBool hookEntryTrack(ADMEntryRef entry, ADMTrackerRef tracker) {
  return gHooks.entryTrack ? gHooks.entryTrack(entry, tracker) : 1;
}

std::string notifierType(ADMNotifierRef notifier) {
  // The suite gets the buffer together with its 256-byte size.
  char type[256];
  gS.notifier->GetNotifierType(notifier, type, sizeof type);
  return type;
}

std::string itemText(ADMItemRef item) {
  char text[256];
  gS.item->GetText(item, text, sizeof text);
  return text;
}

int32_t itemId(ADMItemRef item) { return gS.item->GetID(item); }

ADMItemRef itemOf(ADMDialogRef dialog, int32_t id) { return gS.dialog->GetItem(dialog, id); }

std::string dialogName(ADMDialogRef dialog) {
  const char* name = gS.dialog->GetDialogName(dialog);
  // A null name becomes "", so a test can compare it without building a string from null.
  return name ? name : "";
}

void notifyOn(ADMDialogRef dialog, std::initializer_list<int32_t> ids) {
  for (int32_t id : ids) gS.item->SetNotifyProc(itemOf(dialog, id), hookNotify);
}

void AdmTest::SetUp() {
  HostTest::SetUp();
  // The hooks and suites are cleared before the host loads the fake, so nothing left from an
  // earlier test can be called during loading.
  gHooks = Hooks{};
  gS = Suites{};
  winstub::clearDesktopLog();
  // The dialog manager keeps the host and the user keeps the manager, so they are built in this
  // order.
  host_ = std::make_unique<Host>(HostVersion::CS2);
  dialogs_ = std::make_unique<adm::DialogManager>(*host_);
  user_ = std::make_unique<user::User>(*dialogs_);
  std::string error;
  plugin_ = host_->load(fakePath("adm_fake"), &error);
  ASSERT_NE(plugin_, nullptr) << error;
}

void AdmTest::TearDown() {
  // They are released in reverse order, so neither the user nor the manager outlives what it was
  // built on.
  user_.reset();
  dialogs_.reset();
  host_.reset();
  gHooks = Hooks{};
  HostTest::TearDown();
}

void AdmTest::run(const std::function<void()>& body) {
  // Each suite is acquired at the start of the About message and released after body with the same
  // name and version, so acquisitions and releases stay balanced.
  insideMessage(*host_, *plugin_, [&](HostMessage& m) {
    gS.self = m.self;
    gS.basic = acquire<ADMBasicSuite>(m, kADMBasicSuite, 2);
    gS.dialog = acquire<ADMDialogSuite>(m, kADMDialogSuite, 5);
    gS.item = acquire<ADMItemSuite>(m, kADMItemSuite, 7);
    gS.list = acquire<ADMListSuite>(m, kADMListSuite, 1);
    gS.entry = acquire<ADMEntrySuite>(m, kADMEntrySuite, 2);
    gS.notifier = acquire<ADMNotifierSuite>(m, kADMNotifierSuite, 2);
    gS.drawer = acquire<ADMDrawerSuite>(m, kADMDrawerSuite, 3);
    gS.icon = acquire<ADMIconSuite>(m, kADMIconSuite, 1);
    gS.tracker = acquire<ADMTrackerSuite>(m, kADMTrackerSuite, 1);
    body();
    const std::pair<const char*, int32_t> held[] = {
        {kADMBasicSuite, 2}, {kADMDialogSuite, 5},   {kADMItemSuite, 7},   {kADMListSuite, 1},    {kADMEntrySuite, 2},
        {kADMNotifierSuite, 2}, {kADMDrawerSuite, 3}, {kADMIconSuite, 1}, {kADMTrackerSuite, 1}};
    for (const auto& [name, version] : held) m.basic->ReleaseSuite(name, version);
    return kNoErr;
  });
}

int32_t AdmTest::open(int32_t dialogId, const char* name, ADMUserData userData) {
  // -99 survives only if the body never ran, which tells that case apart from Modal's own answers
  // such as -1.
  int32_t result = -99;
  // Modal is given hookInit, so the test's gHooks.init decides what happens once the dialog is
  // built.
  run([&] { result = gS.dialog->Modal(gS.self, name, dialogId, kADMModalDialogStyle, hookInit, userData); });
  return result;
}

void AdmTest::expectErrors(const std::vector<std::vector<std::string>>& fragments) {
  const std::vector<std::string>& errors = dialogs_->errors();
  // A count mismatch stops here, before fragments[i] is read for an error that has no fragments.
  ASSERT_EQ(errors.size(), fragments.size()) << ::testing::PrintToString(errors);
  for (size_t i = 0; i < errors.size(); ++i) {
    for (const std::string& fragment : fragments[i]) {
      EXPECT_NE(errors[i].find(fragment), std::string::npos) << "error " << i << ": " << errors[i]
                                                             << "\nlacks: " << fragment;
    }
  }
}

}  // namespace hostapp::test
