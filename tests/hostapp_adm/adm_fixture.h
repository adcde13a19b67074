// The dialog tests' fixture: a host with its dialog manager and user, the
// fake deliverable with dialog resources loaded, every ADM suite acquired
// while a test's code runs inside a message as the plug-in's own code, and
// procedures the tests install whose behaviour is a std::function per test
// (gHooks), so a test writes its dialog procedures as lambdas.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "hostapp/adm/dialog_manager.h"
#include "hostapp/user/user.h"
#include "platform/sdk/adm_basic.h"
#include "platform/sdk/adm_dialog.h"
#include "platform/sdk/adm_drawer.h"
#include "platform/sdk/adm_entry.h"
#include "platform/sdk/adm_icon.h"
#include "platform/sdk/adm_item.h"
#include "platform/sdk/adm_list.h"
#include "platform/sdk/adm_notifier.h"
#include "platform/sdk/adm_tracker.h"
#include "tests/hostapp/test_support.h"
#include "tests/hostapp_adm/adm_fake.h"

namespace hostapp::test {

struct Suites {
  PluginRef self = nullptr;
  const ADMBasicSuite* basic = nullptr;
  const ADMDialogSuite* dialog = nullptr;
  const ADMItemSuite* item = nullptr;
  const ADMListSuite* list = nullptr;
  const ADMEntrySuite* entry = nullptr;
  const ADMNotifierSuite* notifier = nullptr;
  const ADMDrawerSuite* drawer = nullptr;
  const ADMIconSuite* icon = nullptr;
  const ADMTrackerSuite* tracker = nullptr;
};
extern Suites gS;  // valid while AdmTest::run's body runs

// What the installed procedures do; an empty function does nothing (the init
// proc then answers 0, the track procs 1).
struct Hooks {
  std::function<HostErr(ADMDialogRef)> init;
  std::function<void(ADMDialogRef)> destroy;
  std::function<void(ADMItemRef, ADMNotifierRef)> notify;
  std::function<void(ADMItemRef, ADMDrawerRef)> draw;
  std::function<HostBool(ADMItemRef, ADMTrackerRef)> track;
  std::function<void(ADMItemRef)> itemDestroy;
  std::function<void(ADMEntryRef, ADMDrawerRef)> entryDraw;
  std::function<HostBool(ADMEntryRef, ADMTrackerRef)> entryTrack;
};
extern Hooks gHooks;

HostErr hookInit(ADMDialogRef dialog);
void hookDestroy(ADMDialogRef dialog);
void hookNotify(ADMItemRef item, ADMNotifierRef notifier);
void hookDraw(ADMItemRef item, ADMDrawerRef drawer);
HostBool hookTrack(ADMItemRef item, ADMTrackerRef tracker);
void hookItemDestroy(ADMItemRef item);
void hookEntryDraw(ADMEntryRef entry, ADMDrawerRef drawer);
HostBool hookEntryTrack(ADMEntryRef entry, ADMTrackerRef tracker);

// Small readers over the suites, for hooks and checks.
std::string notifierType(ADMNotifierRef notifier);
std::string itemText(ADMItemRef item);
int32_t itemId(ADMItemRef item);
ADMItemRef itemOf(ADMDialogRef dialog, int32_t id);
std::string dialogName(ADMDialogRef dialog);
// Installs hookNotify on each of these items.
void notifyOn(ADMDialogRef dialog, std::initializer_list<int32_t> ids);

class AdmTest : public HostTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs body inside a message to the fake, as its own code, with every ADM
  // suite acquired in gS (and released after).
  void run(const std::function<void()>& body);
  // Opens dialog resource `dialogId` under `name` with hookInit, inside a
  // message; answers what Modal answered.
  int32_t open(int32_t dialogId, const char* name, ADMUserData userData = nullptr);
  // The dialog manager's errors, each checked to hold every fragment; fails
  // the test when the count differs.
  void expectErrors(const std::vector<std::vector<std::string>>& fragments);

  std::unique_ptr<Host> host_;
  std::unique_ptr<adm::DialogManager> dialogs_;
  std::unique_ptr<user::User> user_;
  PluginRecord* plugin_ = nullptr;
};

}  // namespace hostapp::test
