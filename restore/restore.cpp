#include "platform/file.h"
#include "platform/rootpin.h"
#include "restore/pathtable.h"
#include "restore/playerlist.h"
#include "restore/sdformat.h"
#include "scan/deviceroot.h"
#include "scan/trackscanner.h"

#include <string>

bool CTrackScanner::Restore() {
    const std::string& root = m_player.root;
    const CRootPin pin(root);
    ScanFolder(root);
    if (!pin.StillInPlace()) {
        // The search went on by name after the player left: its list is not
        // the player's. Say so and change nothing.
        m_pDlg->AppendLine("The player was removed during the search.");
        return false;
    }
    ToPlayerList(m_files, root, *m_pDlg);
    if (m_files.empty()) {
        m_pDlg->AppendLine("no mp3 files found");
        return false;
    }
    if (m_files.size() > sd::kMaxCount) {
        // The count field has three bytes; a list it cannot describe would
        // make the player read past its end. Checked before anything changes.
        m_pDlg->AppendLine(
            "Too many songs for the player's list: " + std::to_string(m_files.size()) +
            " found, at most " + std::to_string(sd::kMaxCount) + " fit.");
        return false;
    }
    if (!PrepareDbFolder()) {
        m_pDlg->AppendLine("Cannot restore db directory. Might be damaged or access denied.");
        return false;
    }

    CFile file;
    if (!file.Open(JoinRoot(root, paths::kITunesSD), CFile::modeCreate | CFile::modeWrite)) {
        return false;
    }
    SdHeader header;
    SdEntry entry;
    BuildSdHeader(static_cast<std::uint32_t>(m_files.size()), header);
    file.Write(header.data(), header.size());
    for (const std::string& path : m_files) {
        BuildSdEntry(path, entry);
        file.Write(entry.data(), entry.size());
    }
    file.Close();
    return true;
}
