#pragma once

#include "platform/dialog/cmdtarget.h"

#include <string>

class CWnd;

// The application object: one per process, made before start-up. AfxWinMain
// starts the toolkit and runs InitInstance; the event loop runs only when it
// returns true.
class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    virtual bool InitInstance();
    virtual int Run();
    virtual int ExitInstance();

    CWnd* m_pMainWnd = nullptr;
    // Help content to open on the help command; none when empty.
    std::string m_helpFilePath;

protected:
    // The default handler of the help command (ID_HELP): opens the help
    // content, if the application has any.
    void OnHelp();

    const MessageMap* GetMessageMap() const override;
    static const MessageMap kMessageMap;
};

// The one application object, or none.
CWinApp* AfxGetApp();

// Start-up: the toolkit, then the application object's InitInstance and, if
// it asks for one, the event loop. Returns the process's exit status.
int AfxWinMain(int& argc, char** argv);
