// "&Output to Plotter..." when the host fails it: a host call that fails
// inside the command (the assignment list, the marks record, the plot
// question) ends the command with the host's code, so the error report
// tells the user, and nothing reaches the plotter.
#include <gtest/gtest.h>

#include <string>

#include "core/mark_record.h"
#include "platform/sdk/ai_types.h"
#include "platform/win/machine.h"
#include "tests/e2e/session_fixture.h"

namespace e2e {
namespace {

constexpr const char* kPlotDialog = "MIROLANT ZRV318 IDD_PLOT_REALLY";
constexpr const char* kErrorDialog = "Error Dialog";
// kYes is the plot question's Yes button; kErrorMessage is the error report item whose text is
// read back.
constexpr int32_t kYes = 1137, kErrorMessage = 2;

class OutputCommandTest : public SessionTest {};

TEST_F(OutputCommandTest, AFailingHostCallEndsTheCommandWithItsCodeForTheErrorReport) {
  const doc::Document document = doc::Builder()
                                     .layer(kMarksLayerTitle " 2\t1\t15.00\t0.50\t1\t1\t105.00\t80.00\t0\t0\t0\t0\t1\t500.00")
                                     .layer("Cut")
                                     .rect(100, 100, 100, 50)
                                     .build();
  // Nothing means the command fails before the plot question gets an answer. YesThenEscape clicks
  // Yes and then presses Escape, because in that row Yes cannot end the question and the scripted
  // user must still close it.
  enum class Asked { Nothing, Yes, YesThenEscape };
  struct Row {
    const char* name;
    const char* site;
    int call;
    HostErr injected;
    Asked asked;         // what the plot question saw, if it was shown
    HostErr answered;    // the command's result
    const char* report;  // the error report's message
  };
  const char* const internal = "An internal error has occurred in the host application.";
  const Row rows[] = {
      {"a layer the assignment list cannot tell", "AI Layer Suite.GetLayerVisible", 1, kBadParameterErr,
       Asked::Nothing, kBadParameterErr, "The host application refused a request of the plug-in."},
      {"the current layer, reading the marks record", "AI Layer Suite.GetCurrentLayer", 1, kCantHappenErr,
       Asked::Nothing, kCantHappenErr, internal},
      {"the marks layer refusing to become current", "AI Layer Suite.SetCurrentLayer", 1, kCurrentLayerRefusedErr,
       Asked::Nothing, kCurrentLayerRefusedErr,
       "A layer could not be made the current layer. Unlock and show it, then try again."},
      {"the plot question cannot be shown", "ADM Dialog Suite.Modal", 1, kCantHappenErr, Asked::Nothing,
       kCantHappenErr, internal},
      {"Yes cannot end the plot question", "ADM Dialog Suite.EndModal", 1, kCantHappenErr, Asked::YesThenEscape,
       kCantHappenErr, internal},
      {"the host cannot tell at first that Yes was clicked", "ADM Notifier Suite.IsNotifierType", 1, kCantHappenErr,
       Asked::Yes, kNoErr, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row writes the settings file with an empty body and starts a fresh session, so no
    // earlier row's fault or state carries over.
    writeText(windowsFile("TarvixILCS2.ini"), cuttingSettings(""));
    startSession(HostVersion::CS2, document, {PluginKind::Cutting, PluginKind::Marks});
    // The scripted answers are queued before the command runs; the user plays them as each dialog
    // appears.
    if (row.asked == Asked::Yes) user().expect(kPlotDialog).click(kYes);
    if (row.asked == Asked::YesThenEscape) user().expect(kPlotDialog).click(kYes).escape();
    std::string reported;
    if (row.report != nullptr) {
      // The report's text is captured and then dismissed with item 1; a row with no report expects
      // no error dialog at all.
      user().expect(kErrorDialog).call([&](Dialog& d) { reported = d.itemById(kErrorMessage)->text; }).click(1);
    }
    // Clearing the spool here means the job count checked at the end covers only this command.
    winstub::clearSpooledJobs();
    // The host call at row.site fails with row.injected on its row.call-th call.
    host().faults().failAfter(row.site, row.call, row.injected);
    EXPECT_EQ(choose("&Output to Plotter..."), row.answered);
    // This proves the failure was actually reached, so a site the command never calls cannot pass
    // unnoticed.
    EXPECT_TRUE(host().faults().fired());
    // The fault is cleared before close so that shutdown's host calls are not failed.
    host().faults().clear();
    if (row.report != nullptr) {
      EXPECT_EQ(reported, row.report);
    }
    // Only the IsNotifierType row recovers with kNoErr, so it alone delivers exactly one job.
    EXPECT_EQ(winstub::spooledJobs().size(), row.answered == kNoErr ? 1u : 0u);
    close();
  }
}

}  // namespace
}  // namespace e2e
