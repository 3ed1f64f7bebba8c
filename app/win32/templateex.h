// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/dialogtemplate.h"

#include <cstdint>
#include <vector>

// A dialog template of the table (app/dialogtemplate.h) as the in-memory
// DLGTEMPLATEEX that CreateDialogIndirectParamW takes: the same geometry,
// texts and tab order as every other view, in the system's own controls.
// Held in 32-bit units, so it is DWORD-aligned as the dialog manager wants.
std::vector<std::uint32_t> TemplateExOf(const DialogTemplate& dialog);
