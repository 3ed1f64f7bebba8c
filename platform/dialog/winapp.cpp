/*
 * Runs the program around one registered application object: the first one constructed registers
 * itself, and AfxWinMain looks it up and drives its start-up, event loop and exit. The object must
 * exist before AfxWinMain is called, or start-up ends with status 1.
 */
#include "platform/dialog/winapp.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace {

CWinApp*& TheApp() {
    // Being local to the function, the pointer is ready even for an application object constructed
    // during static initialisation.
    static CWinApp* app = nullptr;
    return app;
}

} // namespace

const MessageMap CWinApp::kMessageMap{&CCmdTarget::kMessageMap, {}};

const MessageMap* CWinApp::GetMessageMap() const {
    return &kMessageMap;
}

CWinApp::CWinApp() {
    if (TheApp() == nullptr) {
        TheApp() = this;
    }
}

CWinApp::~CWinApp() {
    if (TheApp() == this) {
        TheApp() = nullptr;
    }
}

bool CWinApp::InitInstance() {
    return true;
}

int CWinApp::Run() {
    return QApplication::exec();
}

int CWinApp::ExitInstance() {
    return 0;
}

void CWinApp::OnHelp() {
    if (!m_helpFilePath.empty()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(m_helpFilePath)));
    }
}

CWinApp* AfxGetApp() {
    return TheApp();
}

int AfxWinMain(int& argc, char** argv) {
    QApplication toolkit(argc, argv);
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return 1;
    }
    if (!app->InitInstance()) {
        return app->ExitInstance();
    }
    const int status = app->Run();
    const int exitStatus = app->ExitInstance();
    // A nonzero loop status wins: 3 from Run and 0 from ExitInstance give 3.
    return status != 0 ? status : exitStatus;
}
