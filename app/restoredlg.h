#pragma once

#include "app/colorlabel.h"
#include "platform/dialog/button.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/edit.h"
#include "scan/logsink.h"

#include <QIcon>

#include <string>

// The one window of the program. It lists the player's .mp3 files once it
// has first been painted, and rebuilds the player's database on
// "Restore and update database". It is also the log the scanner writes to.
class CRestoreDlg final : public CDialog, public ILogSink {
public:
    explicit CRestoreDlg(CWnd* pParent = nullptr);
    ~CRestoreDlg() override;

    // The log sink: appends the text and a line break to the log box and
    // scrolls to its end.
    void AppendLine(std::string text) override;

    // For those who look at the dialog from outside.
    const std::string& LogText() const { return m_strLog; }
    bool FirstPaintPending() const { return m_bFirstPaint == 1; }
    const QIcon& Icon() const { return m_hIcon; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;

private:
    void OnPaint();
    QIcon OnQueryDragIcon();
    void OnRestore();
    void OnClose();
    void OnSetfocusLog();
    void FirstPaintScan();

    static const MessageEntry kMessageEntries[];
    static const MessageMap kMessageMap;

    CColorLabel m_lblCredit;
    CColorLabel m_lblInfo;
    CButton m_btnClose;
    CButton m_btnRestore;
    CButton m_btnCancel;
    CEdit m_editLog;
    std::string m_strLog; // the log box's text, lines ending in CR LF
    QIcon m_hIcon;
    int m_bFirstPaint;
};
