#pragma once

#include "platform/dialog/dialogtemplate.h"
#include "platform/dialog/wnd.h"

#include <memory>

class CDC;
class CDataExchange;
class DialogWindow;

// A dialog built from a template. Its window exists from Create (or the start
// of DoModal) until DestroyWindow (or the end of DoModal). Messages reach the
// handlers of the derived class's message table; what it leaves out gets the
// default handling here: the OK command pulls the control texts into the
// members and ends the dialog with IDOK, the cancel command ends it with
// IDCANCEL, the help command goes on to the application object.
class CDialog : public CWnd {
public:
    explicit CDialog(const DialogTemplate& dialogTemplate, CWnd* pParent = nullptr);
    ~CDialog() override;

    // Runs the dialog until it ends; returns the result EndDialog gave.
    int DoModal();
    // Makes and initialises the window, and shows it when the template says
    // so, without waiting for it to end.
    bool Create();
    void DestroyWindow();
    void EndDialog(int nResult);
    // The result of the last EndDialog; 0 before the dialog ended.
    int GetResult() const { return m_nResult; }

    // true: pull, the members take the controls' texts; false: push.
    bool UpdateData(bool bSaveAndValidate = true);

    QWidget* GetDlgItem(int id) const;

    // From the window: a command, a colour request, the window painted.
    void SendCommand(int id, unsigned code);
    HBRUSH SendCtlColor(QWidget& control, CDC& dc, unsigned kind);
    void SendPaint();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // The default pushes the members into the controls. Returning true lets
    // the dialog give the focus to its first tab stop.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // The toolkit has already painted the window when WM_PAINT is handled;
    // the default painting has nothing left to do.
    void OnPaint() {}

    const MessageMap* GetMessageMap() const override;
    static const MessageMap kMessageMap;

private:
    void BuildWindow();
    void InitDialog();

    static const MessageEntry kMessageEntries[];

    const DialogTemplate& m_template;
    CWnd* m_pParentWnd;
    std::unique_ptr<DialogWindow> m_window;
    int m_nResult = 0;
};
