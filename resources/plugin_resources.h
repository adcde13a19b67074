// The resources each deliverable hands to the host: property list and string
// tables, chosen by the build.
#pragma once

#include "host/build_config.h"
#include "platform/sdk/resources.h"

const PluginResources* resourcesFor(const BuildConfig& config);
