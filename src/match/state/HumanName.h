#pragma once
// The names the computer racers are given.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Random.h"

struct Name {
    std::string name;
    std::string nation;
};

struct ListName {
    std::vector<Name> listBotInfo;

    // A uniformly drawn name that no racer in `taken` already wears (any name once every one is
    // taken); empty when there is none.
    std::string GetRandomName(const std::vector<std::string>& taken = {}) const {
        if (listBotInfo.empty()) return {};
        std::vector<const std::string*> free;
        for (const Name& n : listBotInfo)
            if (std::find(taken.begin(), taken.end(), n.name) == taken.end()) free.push_back(&n.name);
        if (free.empty()) return listBotInfo[size_t(pw::Random::Int(0, int(listBotInfo.size()) - 1))].name;
        return *free[size_t(pw::Random::Int(0, int(free.size()) - 1))];
    }
};

struct HumanName {
    ListName info;
};
