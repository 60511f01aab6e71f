#pragma once
// The names the computer racers are given.
#include <string>
#include <vector>

#include "platform/Random.h"

struct Name {
    std::string name;
    std::string nation;
};

struct ListName {
    std::vector<Name> listBotInfo;

    // A uniformly drawn name (names may repeat between racers); empty when there is none.
    std::string GetRandomName() const {
        if (listBotInfo.empty()) return {};
        return listBotInfo[size_t(pw::Random::Int(0, int(listBotInfo.size()) - 1))].name;
    }
};

struct HumanName {
    ListName info;
};
