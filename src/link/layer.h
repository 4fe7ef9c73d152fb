#pragma once

// src/link: the link groups: identification, port search, calibration, acquisition (library
// kv_link, one of kv_groups), above the pure rules, the controls and the platform services, below
// the window. May use those three and the groups of no other folder (the display side of a record
// is an interface here). Never the window (src/app): its headers stop with an #error where
// KV_GROUPS_LIBRARY is defined. The folder's pure rules (its rules/ folder) include nothing of this
// layer; every other header here includes this one, which refuses the rules, the controls and the
// services.
#if defined(KV_RULES_LIBRARY) || defined(KV_CONTROLS_LIBRARY) || defined(KV_PLATFORM_LIBRARY)
#error "a pure rule, a control or a platform service includes a link group"
#endif
// Each group folder is a library that defines its name; the folders the note leaves out stop here.
#if defined(KV_DISPLAY_LIBRARY) || defined(KV_PANEL_LIBRARY) || defined(KV_FILES_LIBRARY) ||       \
    defined(KV_SPECTRUM_LIBRARY)
#error "a display, front-panel, file or spectrum group includes a link group (link/)"
#endif
