/*
 * Finds the handler for a message by walking a chain of tables, from the object's own class
 * towards its bases. GetMessageMap is virtual and supplies the starting table; the table here has
 * no base and no entries, and so ends the chain.
 */
#include "platform/dialog/cmdtarget.h"

const MessageMap CCmdTarget::kMessageMap{nullptr, {}};

const MessageMap* CCmdTarget::GetMessageMap() const {
    return &kMessageMap;
}

bool CCmdTarget::Dispatch(unsigned message, unsigned code, int id, MessageParams& params) {
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
        for (const MessageEntry& entry : map->entries) {
            const bool matches = entry.message == message &&
                                 (message != WM_COMMAND || (entry.code == code && entry.id == id));
            if (matches) {
                // The first match ends the search, so a derived table's entry hides a base's entry
                // for the same message.
                entry.call(*this, params);
                return true;
            }
        }
    }
    return false;
}
