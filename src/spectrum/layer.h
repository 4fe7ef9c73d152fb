#pragma once

// src/spectrum: the spectrum window and its launcher (library kv_spectrum, one of kv_groups), above
// the pure rules, the controls and the platform services, below the window. May use those three and
// the groups of no other folder. Never the window (src/app): its headers stop with an #error where
// KV_GROUPS_LIBRARY is defined. The folder's pure rules (its rules/ folder)
// include nothing of this layer; every other header here includes this one, which refuses the
// rules, the controls and the services.
#if defined(KV_RULES_LIBRARY) || defined(KV_CONTROLS_LIBRARY) || defined(KV_PLATFORM_LIBRARY)
#error "a pure rule, a control or a platform service includes a spectrum window"
#endif
// Each group folder is a library that defines its name; the folders the note leaves out stop here.
#if defined(KV_DISPLAY_LIBRARY) || defined(KV_PANEL_LIBRARY) || defined(KV_LINK_LIBRARY) ||        \
    defined(KV_FILES_LIBRARY)
#error "a display, front-panel, link or file group includes a spectrum window (spectrum/)"
#endif
