#pragma once

#include "platform/dialog/winapp.h"

// The application object: runs the main dialog once and ends the process.
class CRestoreApp final : public CWinApp {
public:
    CRestoreApp() = default;
    ~CRestoreApp() override = default;

    // Runs the dialog modally; always false, so no event loop follows.
    bool InitInstance() override;

protected:
    const MessageMap* GetMessageMap() const override;

private:
    static const MessageEntry kMessageEntries[];
    static const MessageMap kMessageMap;
};
