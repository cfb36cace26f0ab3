#pragma once

#include "webshell/Plugin.h"

// The presentation applications' start-up plug-in: fixes the web view's
// scrolling once, so the packaged pages stand as full-screen presentations.
// Built in two variants of this one source: by default it switches scrolling
// off; with DISABLE_STATUSBAR_KEEPS_SCROLLING (Dunvey) scrolling stays on.
class DisableStatusbar : public webshell::Plugin {
public:
    void pluginInitialize() override;
};
