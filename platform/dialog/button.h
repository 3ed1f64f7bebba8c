#pragma once

#include "platform/dialog/wnd.h"

// A push button of a dialog; the program shows, hides and addresses it.
class CButton final : public CWnd {};
