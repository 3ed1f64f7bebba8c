#pragma once

#include <string>

// Points the window at a player folder for one test and forgets it afterwards.
class PlayerScope final {
public:
    explicit PlayerScope(const std::string& folder);
    ~PlayerScope();
    PlayerScope(const PlayerScope&) = delete;
    PlayerScope& operator=(const PlayerScope&) = delete;
};
