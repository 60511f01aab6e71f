// The course builder: the lane rule, a prepared layout built element by element, generated
// layouts over many seeds, and the deck layers of the computer racers.
#include <gtest/gtest.h>

#include <set>

#include "course/CourseKit.h"
#include "engine/Random.h"

namespace {

// The tests hand the builder a layout in mapRegister and call GenMap, or let AutoGenMap make one,
// then inspect what was built. Results are read from three places: the builder's children in build
// order, its listIsland, and the connector stages, which hold one bridge per racer for each gap.
// The game component is disabled before anything else, and the template, level and animal settings
// are changed on the kit before a build. Generated layouts are checked by rule over many seeds
// instead of against fixed results.
struct CourseFixture : ::testing::Test {
    CourseFixture() { kit.game->SetEnabled(false); }  // the builder is driven by hand here

    pwtest::FakeServices services;
    pwtest::TestWorld world;
    pwtest::CourseKit kit{world};
};

// The index counts all children of the builder, islands included: with an island first, children 1
// to 4 are the first bridge group.
Bridge* BridgeAt(MapManager* m, size_t child) {
    return m->transform()->GetChild(int(child))->gameObject()->GetComponent<Bridge>();
}

TEST_F(CourseFixture, LaneTableKeepsThePlayerOnAMiddleLane) {
    struct Case {
        int randomPos;
        float x[4];  // by racer id
    };
    // The lanes lie 4.5 apart at -6.75, -2.25, 2.25 and 6.75. Racer 0 gets -2.25 or 2.25 depending
    // on randomPos, and the others share out the rest.
    const Case cases[] = {{1, {-2.25f, -6.75f, 2.25f, 6.75f}}, {2, {2.25f, -2.25f, -6.75f, 6.75f}}};
    for (const Case& c : cases) {
        kit.builder->randomPos = c.randomPos;
        for (int id = 0; id < 4; ++id) {
            // The x of 5 passed in is replaced by the lane, while y and z come back unchanged.
            pw::Vec3 p = kit.builder->GetBridgePos(id, {5, 1, 7});
            EXPECT_FLOAT_EQ(p.x, c.x[id]) << "randomPos " << c.randomPos << " id " << id;
            EXPECT_EQ(p.y, 1);
            EXPECT_EQ(p.z, 7);
        }
    }
}

TEST_F(CourseFixture, PreparedLayoutNamesChainsAndRegistersEveryElement) {
    using E = MapElementType;
    MapManager* m = kit.builder;
    m->mapRegister = {{E::Island},
                      {E::Bridge, BridgeType::Normal},
                      {E::Island},
                      {E::Bridge, BridgeType::Lava},
                      {E::Bridge, BridgeType::Elevator},
                      {E::EndGame}};
    m->GenMap();

    std::vector<std::string> expected{"step_0"};
    for (int c = 0; c < 4; ++c) expected.push_back("Bridge_1_Player_" + std::to_string(c));
    expected.push_back("step_1");
    // The lava and elevator groups lie in the same gap, so both carry the number of the island
    // they lead to and their names repeat.
    for (int g = 0; g < 2; ++g)
        for (int c = 0; c < 4; ++c) expected.push_back("Bridge_2_Player_" + std::to_string(c));
    expected.push_back("step_2");
    ASSERT_EQ(kit.Names(m), expected);

    ASSERT_EQ(m->listIsland.size(), 3u);
    EXPECT_EQ(m->listIsland[0]->transform()->position(), (pw::Vec3{0, 0, -4.5f}));
    EXPECT_FALSE(m->listIsland[0]->objBooster->activeSelf());
    EXPECT_TRUE(m->listIsland[1]->objBooster->activeSelf());
    EXPECT_EQ(m->listIsland[1]->index, 1);

    // Three bridge groups but two stages: a stage stands for a gap, and only the group that opens
    // the gap is registered. The elevator copies are therefore absent from stage 1.
    ASSERT_EQ(kit.connectors->connectorStage.size(), 2u);
    for (size_t c = 0; c < 4; ++c) {
        // Children in build order are island 0, normal bridges 1 to 4, island 5, lava 6 to 9,
        // elevators 10 to 13 and the end island 14.
        Bridge* normal = BridgeAt(m, 1 + c);
        Bridge* lava = BridgeAt(m, 6 + c);
        Bridge* elevator = BridgeAt(m, 10 + c);
        EXPECT_EQ(normal->stepNext, 1);
        EXPECT_EQ(lava->stepNext, 2);
        // Same target as the lava bridge, because stepNext names the island at the end of the gap
        // and not the next element.
        EXPECT_EQ(elevator->stepNext, 2);
        EXPECT_EQ(normal->idCharacter, int(c));
        EXPECT_EQ(kit.connectors->connectorStage[0].listConnector[c].Get(), normal);
        EXPECT_EQ(kit.connectors->connectorStage[1].listConnector[c].Get(), lava);
        // The arrow marks racer 0's bridge where a gap begins, so the elevator further on has
        // none.
        EXPECT_EQ(normal->transform()->Find("Arrow") != nullptr, c == 0);
        EXPECT_EQ(lava->transform()->Find("Arrow") != nullptr, c == 0);
        EXPECT_EQ(elevator->transform()->Find("Arrow"), nullptr);
        // The elevator group starts where the last lava copy ends, each at its own lane.
        pw::Vec3 start = elevator->transform()->position();
        EXPECT_FLOAT_EQ(start.z, BridgeAt(m, 9)->endPos->position().z);
        EXPECT_FLOAT_EQ(start.x, lava->transform()->position().x);
        // Child 9 is racer 3's lava copy on the outer lane at 6.75. Only its end z is carried
        // over; taking its x as well would put all four elevators on that lane.
        EXPECT_FLOAT_EQ(start.x, m->GetBridgePos(int(c), {}).x);
    }
    // The end island starts at the end of the last bridge group.
    EXPECT_FLOAT_EQ(m->listIsland[2]->transform()->position().z, BridgeAt(m, 13)->endPos->position().z);
    pw::Transform* arrow = BridgeAt(m, 1)->transform()->Find("Arrow");
    // The arrow sits slightly above the bridge's origin and 1.5 units before it.
    pw::Vec3 want = BridgeAt(m, 1)->transform()->position() + pw::Vec3{0, 0.1f, -1.5f};
    EXPECT_LT(pw::Vec3::Distance(arrow->position(), want), 1e-5f);
}

TEST_F(CourseFixture, RebuildingACourseNumbersItFromTheStartAgain) {
    kit.builder->mapRegister = {
        {MapElementType::Island}, {MapElementType::Bridge, BridgeType::Normal}, {MapElementType::EndGame}};
    kit.builder->GenMap();
    std::vector<std::string> first = kit.Names(kit.builder);
    // The second build has to clear the first one's children and stages. Left in place, they would
    // double the name list and the stage count checked below.
    kit.builder->GenMap();
    EXPECT_EQ(kit.Names(kit.builder), first);
    EXPECT_EQ(kit.connectors->GetConnector(0, 0)->stepNext, 1);
    EXPECT_EQ(kit.connectors->connectorStage.size(), 1u);
}

TEST_F(CourseFixture, GeneratedLayoutsKeepOneSnowFilledGroupPerGap) {
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        pw::Random::Seed(seed);
        kit.builder->AutoGenMap();
        const auto& layout = kit.builder->mapRegister;
        ASSERT_EQ(layout.back().typeElement, MapElementType::EndGame);
        int islands = 0;
        // Stops before the EndGame entry, which also keeps layout[i + 1] in range.
        for (size_t i = 0; i + 1 < layout.size(); ++i) {
            if (layout[i].typeElement == MapElementType::Island) {
                ++islands;
                continue;
            }
            BridgeType b = layout[i].typeBridge;
            // Compares enum values, so it depends on the kinds a generated course may use being
            // declared up to Elevator and the others after it.
            EXPECT_LE(int(b), int(BridgeType::Elevator)) << "never Ray, Ice_Auto or the x2 kinds";
            if (IsTransportBridge(b)) {
                // Guards the layout[i - 1] reads below, where an index of 0 would wrap around.
                ASSERT_GE(i, 1u);
                EXPECT_EQ(layout[i - 1].typeElement, MapElementType::Bridge);
                EXPECT_FALSE(IsTransportBridge(layout[i - 1].typeBridge));
            }
            // Any element other than a bridge closes the gap. In the sequence Normal, Elevator,
            // Island the elevator passes because an island follows, while Elevator, Normal would
            // fail.
            bool gapEnds = layout[i + 1].typeElement != MapElementType::Bridge;
            EXPECT_TRUE(gapEnds || !IsTransportBridge(b)) << "a transport bridge always ends its gap";
        }
        EXPECT_GE(islands, 5);
        EXPECT_LE(islands, 7);
        // The count above covers Island entries only, while listIsland also holds the end island:
        // 5 islands give 6 entries.
        ASSERT_EQ(kit.builder->listIsland.size(), size_t(islands + 1));
        ASSERT_EQ(kit.connectors->connectorStage.size(), size_t(islands));
        for (int k = 0; k < islands; ++k) {
            ASSERT_EQ(kit.connectors->connectorStage[size_t(k)].listConnector.size(), 4u);
            // Group 0 leads to island 1, and the last group, numbered islands - 1, leads to the
            // end island.
            EXPECT_EQ(kit.connectors->GetConnector(k, 3)->stepNext, k + 1)
                << "group " << k << " leads to island " << k + 1;
        }
    }
}

TEST_F(CourseFixture, IslandTemplatesFollowTheLevel) {
    struct Case {
        int level, lo, hi;
    };
    // Expected lowest and highest template kinds: level 6 draws from 0 to 4, level 7 from 4 to 9
    // and level 5 from the whole range.
    for (const Case& c : {Case{6, 0, 4}, Case{7, 4, 9}, Case{5, 0, 9}}) {
        kit.game->level = c.level;
        std::set<int> seen;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            pw::Random::Seed(seed);
            kit.builder->AutoGenMap();
            // The first island is kind 0 at each of these levels, so it is left out of the
            // collected set, as is the end island.
            EXPECT_EQ(pwtest::CourseKit::KindOf(kit.builder->listIsland[0].Get()), 0);
            for (size_t i = 1; i + 1 < kit.builder->listIsland.size(); ++i)
                seen.insert(pwtest::CourseKit::KindOf(kit.builder->listIsland[i].Get()));
        }
        // The set is sorted, so its first and last entries are the extremes. The 40 seeds have to
        // be enough to reach both ends of the range.
        EXPECT_EQ(*seen.begin(), c.lo) << "level " << c.level;
        EXPECT_EQ(*seen.rbegin(), c.hi) << "level " << c.level;
    }
}

// A layout may name the template of an island; a plain layout still makes its draw, so the
// islands after it come out as they would have.
TEST_F(CourseFixture, ALayoutThatNamesAnIslandTemplateGetsItAndTheDrawsStayInStep) {
    // Three islands joined by bridges, of which only the middle one may name a template; the
    // callers pass -1 to name none.
    auto layout = [](int named) {
        MapInfo chosen{MapElementType::Island};
        chosen.islandTemplate = named;
        return std::vector<MapInfo>{{MapElementType::Island}, {MapElementType::Bridge}, chosen,
                                    {MapElementType::Bridge}, {MapElementType::Island}, {MapElementType::Bridge},
                                    {MapElementType::EndGame}};
    };
    auto kinds = [&](bool special, int named) {
        // The same seed for each build makes the kinds comparable from one call to the next.
        pw::Random::Seed(7);
        kit.builder->isSpecialSetup = special;
        kit.builder->mapRegister = layout(named);
        kit.builder->GenMap();
        std::vector<int> k;
        for (size_t i = 0; i + 1 < kit.builder->listIsland.size(); ++i)
            k.push_back(pwtest::CourseKit::KindOf(kit.builder->listIsland[i].Get()));
        return k;
    };
    kit.game->level = 0;
    kit.config->enableAnimalMode = false;  // no boss draws, which follow the template
    const std::vector<int> drawn = kinds(false, -1);
    // The third island equals the one from the plain build only if the named island used up its
    // draw as well.
    EXPECT_EQ(kinds(false, 3), (std::vector<int>{0, 3, drawn[2]}));
    // In a special setup the islands that name nothing get kind 0 instead of a drawn one.
    EXPECT_EQ(kinds(true, 3), (std::vector<int>{0, 3, 0}));
    // Declared before the build so that the message about the missing template is captured.
    pwtest::LogCapture log;
    EXPECT_EQ(kinds(true, 12), (std::vector<int>{0, 0, 0})) << "a missing template: the usual one";
    EXPECT_TRUE(log.Contains("names island template 12"));
}

TEST_F(CourseFixture, ComputerRacersDecksLeaveThePlayersGroundAfterOneSecond) {
    kit.builder->mapRegister = {
        {MapElementType::Island}, {MapElementType::Bridge, BridgeType::Normal}, {MapElementType::EndGame}};
    kit.builder->GenMap();
    auto deckLayer = [&](int id) {
        return kit.connectors->GetConnector(0, id)->objLand->GetChild(0)->gameObject()->layer();
    };
    // The steps of 0.9 and 0.2 seconds put one check on each side of the one second mark.
    world.StepSeconds(0.9);
    EXPECT_EQ(deckLayer(2), pwtest::CourseKit::kBridgeLayer);
    world.StepSeconds(0.2);
    EXPECT_EQ(deckLayer(0), pwtest::CourseKit::kBridgeLayer);
    for (int id = 1; id < 4; ++id) {
        EXPECT_EQ(deckLayer(id), 0);
        // Both the deck and its parent change layer, so both are checked.
        EXPECT_EQ(kit.connectors->GetConnector(0, id)->objLand->gameObject()->layer(), 0);
    }
}

TEST_F(CourseFixture, GetConnectorFindsTheRacersOwnBridgeAndNothingBeyondTheLastGroup) {
    kit.builder->mapRegister = {{MapElementType::Island},
                                {MapElementType::Bridge, BridgeType::Normal},
                                {MapElementType::Island},
                                {MapElementType::Bridge, BridgeType::Ice},
                                {MapElementType::EndGame}};
    kit.builder->GenMap();
    Bridge* b = kit.connectors->GetConnector(1, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->idCharacter, 2);
    // Stage indexes start at 0 but bridge names carry the number of the island ahead, so stage 1
    // holds Bridge_2.
    EXPECT_EQ(b->gameObject()->name, "Bridge_2_Player_2");
    EXPECT_EQ(kit.connectors->GetConnector(2, 0), nullptr);  // the end island has none
    EXPECT_EQ(kit.connectors->GetConnector(-1, 0), nullptr);
    EXPECT_EQ(kit.connectors->GetConnector(0, 4), nullptr);  // no such racer
}

TEST_F(CourseFixture, MissingTemplatesLeaveTheirElementOut) {
    kit.builder->bridgeData.data.clear();
    kit.builder->mapRegister = {
        {MapElementType::Island}, {MapElementType::Bridge, BridgeType::Normal}, {MapElementType::EndGame}};
    kit.builder->GenMap();
    EXPECT_EQ(kit.Names(kit.builder), (std::vector<std::string>{"step_0", "step_1"}));
    ASSERT_EQ(kit.connectors->connectorStage.size(), 1u);  // the group is registered, empty
    // The stage exists but has no bridges, so the lookup has to cope with an empty list as well as
    // with a missing stage.
    EXPECT_EQ(kit.connectors->GetConnector(0, 0), nullptr);
}

}  // namespace
