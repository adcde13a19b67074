// Messages, confirmations and the About box shown to the user.
#pragma once

// Runs the plug-in's About box modally.
void showAbout();
