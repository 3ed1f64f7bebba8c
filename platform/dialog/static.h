#pragma once

#include "platform/dialog/wnd.h"

// A static control of a dialog.
class CStatic : public CWnd {};
