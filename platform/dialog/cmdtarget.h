#pragma once

#include "platform/dialog/messagemap.h"

// Anything that receives messages through a message table: windows and the
// application object.
class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Runs the handler of the most derived table that names the message, and
    // tells whether there was one. For WM_COMMAND the code and id must match
    // too; other messages ignore them.
    bool Dispatch(unsigned message, unsigned code, int id, MessageParams& params);

protected:
    virtual const MessageMap* GetMessageMap() const;

    static const MessageMap kMessageMap;
};
