// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/dialogtemplate.h"

// The main dialog, IDD_MAIN.
const DialogTemplate& MainDialogTemplate();
