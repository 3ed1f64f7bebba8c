#pragma once

#include "platform/dialog/dialogtemplate.h"

// The main dialog, IDD_MAIN.
const DialogTemplate& MainDialogTemplate();
