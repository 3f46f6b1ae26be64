// The save store: records and their missing-key values, the one batched write on real time, the
// immediate mode, deleting, and the last good progress surviving a tampered file, a failed write
// and a save killed before its rename.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/services/SaveFile.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/OrvoPrefsData.h"
#include "tests/engine/device/TempDir.h"
#include "tests/support/TestWorld.h"

// Starts a store and changes it before the store's own creation ran, as the hub does.
class early_store_user : public eng::Behaviour {
public:
    eng::Ref<OrvoPrefs> STORE;
    template <class V> void fields(V& v) { v("STORE", STORE); }
    void awake() override {
        STORE->ManualStart();
        OrvoPrefs::SetInt("seeded_before_the_store_woke", 1);
    }
};

namespace {

int save_lines() {
    const auto& lines = eng::Log::keptLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const std::string& l) { return l.find("SAVE DATA") != std::string::npos; }));
}

// A scene with one store that starts itself, in a data folder of the test's own.
class Store : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::keepLines(500);
        eng::Log::clearKept();
    }
    void TearDown() override { eng::Log::keepLines(0); }

    // A fresh scene (a new start of the game) with the store's settings given as JSON fields.
    OrvoPrefs* start(const std::string& settings = "") {
        scene = std::make_unique<testing_support::TestWorld>();
        const std::string extra = settings.empty() ? "" : ", " + settings;
        EXPECT_TRUE(scene->build(R"([{"name": "prefs", "components": [{"type": "OrvoPrefs", "autostart": true)" + extra +
                                 "}]}]"));
        return scene->find("prefs")->getComponent<OrvoPrefs>();
    }
    // The records on the device, read the way the next start reads them.
    std::optional<std::vector<OrvoPrefs::_data>> on_device() {
        eng::SaveFile f;
        f.setFolder(dir.path());
        auto bytes = f.get("_data_");
        if (!bytes) return std::nullopt;
        std::vector<OrvoPrefs::_data> out;
        if (!OrvoPrefs::decode_records(*bytes, out)) return std::nullopt;
        return out;
    }
    std::string save_path() const { return dir.file("save.dat"); }

    test::TempDir dir;
    test::ScopedEnv data_dir{"DUSKROVER_DATA_DIR", dir.path().c_str()};
    std::unique_ptr<testing_support::TestWorld> scene;
};

TEST_F(Store, NothingStoredGivesTheMissingKeyValuesAndRecordsHoldThreeIndependentValues) {
    start();
    EXPECT_FALSE(OrvoPrefs::HasKey("gold"));
    EXPECT_EQ(OrvoPrefs::GetInt("gold"), 0);
    EXPECT_EQ(OrvoPrefs::GetFloat("gold"), 0.0f);
    EXPECT_EQ(OrvoPrefs::GetString("gold"), std::optional<std::string>("null"));

    OrvoPrefs::SetInt("k", 7);
    OrvoPrefs::SetFloat("k", 2.5f);
    OrvoPrefs* store = OrvoPrefs::_DATA();
    ASSERT_EQ(store->DATA.size(), 1u) << "one record per key";
    EXPECT_TRUE(OrvoPrefs::HasKey("k"));
    EXPECT_EQ(OrvoPrefs::GetInt("k"), 7);
    EXPECT_EQ(OrvoPrefs::GetFloat("k"), 2.5f);
    EXPECT_EQ(OrvoPrefs::GetString("k"), std::nullopt) << "a record whose text was never set has no text, not \"null\"";
    OrvoPrefs::SetString("k", "bike_red");
    EXPECT_EQ(OrvoPrefs::GetString("k"), std::optional<std::string>("bike_red"));
    EXPECT_EQ(OrvoPrefs::GetInt("k"), 7);
    EXPECT_FALSE(OrvoPrefs::HasKey("K")) << "keys are exact texts";

    // The record list is a plain field: lookups follow it when it is replaced.
    store->DATA = {{"x", 5, 0, std::nullopt}, {"x", 6, 0, std::nullopt}};
    EXPECT_FALSE(OrvoPrefs::HasKey("k"));
    EXPECT_EQ(OrvoPrefs::GetInt("x"), 5) << "the first record of a name wins";
    OrvoPrefs::SetInt("z", 1);
    EXPECT_EQ(store->DATA.size(), 3u);
    EXPECT_EQ(OrvoPrefs::GetInt("z"), 1);
}

TEST_F(Store, ManyChangesAtTimeScaleZeroGiveOneWriteOfAllOfThemAfterATenthOfARealSecond) {
    OrvoPrefs* store = start();
    scene->world().clock().timeScale = 0;
    for (int i = 0; i < 10; ++i) {
        OrvoPrefs::SetInt("key" + std::to_string(i), i);
        scene->step(1, 0.005f);  // all ten within 0.05 s
    }
    EXPECT_TRUE(store->SaveDataRequest);
    EXPECT_EQ(save_lines(), 0);
    EXPECT_FALSE(std::filesystem::exists(save_path()));
    scene->step(9, 0.005f);  // 0.095 s after the first change
    EXPECT_EQ(save_lines(), 0);
    scene->step(2, 0.005f);
    EXPECT_EQ(save_lines(), 1);
    EXPECT_FALSE(store->SaveDataRequest);
    auto saved = on_device();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 10u);
    EXPECT_EQ((*saved)[9].name, "key9");
    EXPECT_EQ((*saved)[9].I, 9);
    scene->step(30, 0.01f);
    EXPECT_EQ(save_lines(), 1) << "nothing more to write";
}

TEST_F(Store, ImmediateModeWritesEveryChangeAndNeverRaisesThePendingFlag) {
    OrvoPrefs* store = start(R"("immediatelySave": true)");
    OrvoPrefs::SetInt("a", 1);
    EXPECT_FALSE(store->SaveDataRequest);
    OrvoPrefs::SetFloat("b", 2);
    EXPECT_FALSE(store->SaveDataRequest);
    EXPECT_EQ(save_lines(), 2);
    EXPECT_EQ(on_device()->size(), 2u);
}

TEST_F(Store, AForcedWriteClearsThePendingFlagAndTheWaitingRoutineStillWrites) {
    OrvoPrefs* store = start();
    OrvoPrefs::SetInt("a", 1);
    store->SaveData(true);
    EXPECT_FALSE(store->SaveDataRequest);
    EXPECT_EQ(save_lines(), 1);
    scene->step(12, 0.01f);
    EXPECT_EQ(save_lines(), 2);
}

TEST_F(Store, DeleteAllLeavesNothingOnTheDeviceUntilTheNextChange) {
    OrvoPrefs* store = start();
    OrvoPrefs::SetInt("a", 1);
    store->SaveData(true);
    ASSERT_TRUE(std::filesystem::exists(save_path()));
    OrvoPrefs::DeleteAll();
    EXPECT_TRUE(store->DATA.empty());
    EXPECT_FALSE(std::filesystem::exists(save_path()));
    scene->step(12, 0.01f);  // the routine of the forced write saves the new, empty list
    start();
    EXPECT_FALSE(OrvoPrefs::HasKey("a"));

    // Deleting while a write is pending: the pending write saves the refilled list.
    OrvoPrefs::SetInt("b", 2);
    OrvoPrefs::DeleteAll();
    OrvoPrefs::SetInt("c", 3);
    scene->step(12, 0.01f);
    auto saved = on_device();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 1u);
    EXPECT_EQ((*saved)[0].name, "c");
}

TEST_F(Store, ThePendingWriteIsMadeWhenTheStoreGoesAwayAndOnFocusLossOrPause) {
    start();
    OrvoPrefs::SetInt("before_switch", 1);
    scene->world().destroy(scene->find("prefs"));  // a scene switch right after a change
    EXPECT_EQ(save_lines(), 1);

    start();
    scene->step(1, 0.01f);
    EXPECT_EQ(OrvoPrefs::GetInt("before_switch"), 1);
    OrvoPrefs::SetInt("before_focus_loss", 2);
    scene->world().applicationFocus(false);
    EXPECT_EQ(save_lines(), 2);
    OrvoPrefs::SetInt("before_pause", 3);
    scene->world().applicationPause(true);
    EXPECT_EQ(save_lines(), 3);
    scene->step(12, 0.01f);
    EXPECT_EQ(save_lines(), 3) << "the flushed write is not made twice";

    OrvoPrefs::SetInt("before_quit", 4);
    scene.reset();  // the world ends without callbacks
    start();
    EXPECT_EQ(OrvoPrefs::GetInt("before_focus_loss"), 2);
    EXPECT_EQ(OrvoPrefs::GetInt("before_pause"), 3);
    EXPECT_EQ(OrvoPrefs::GetInt("before_quit"), 4);
}

TEST_F(Store, ATamperedFileIsMovedAsideNeverOverwrittenAndThePasswordIsNeverLogged) {
    OrvoPrefs* store = start();
    OrvoPrefs::SetFloat("player_stats_gold", 500);
    store->SaveData(true);
    scene.reset();

    std::vector<char> bytes;
    {
        std::ifstream in(save_path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes[bytes.size() - 3] ^= 0x5a;
    {
        std::ofstream out(save_path(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    start();
    EXPECT_FALSE(OrvoPrefs::HasKey("player_stats_gold")) << "the tampered file is not believed";
    const std::string aside = OrvoPrefs::_DATA()->file().movedAsidePath();
    ASSERT_FALSE(aside.empty());
    OrvoPrefs::SetInt("new_progress", 1);
    scene->step(12, 0.01f);
    std::ifstream kept(aside, std::ios::binary);
    std::vector<char> kept_bytes{std::istreambuf_iterator<char>(kept), {}};
    EXPECT_EQ(kept_bytes, bytes) << "the moved-aside file is kept as it was";
    for (const std::string& line : eng::Log::keptLines())
        EXPECT_EQ(line.find(eng::SaveFile::kDefaultPassword), std::string::npos) << line;
}

TEST_F(Store, AFailedWriteKeepsTheLastGoodSaveAndTheNextChangeRetries) {
    OrvoPrefs* store = start();
    OrvoPrefs::SetFloat("player_stats_gold", 100);
    store->SaveData(true);

    // A full disk: the write step fails.
    store->file().setWriteFaults([](eng::WriteStep s) { return s == eng::WriteStep::Write; });
    OrvoPrefs::SetFloat("player_stats_gold", 250);
    scene->step(12, 0.01f);
    EXPECT_EQ(on_device()->at(0).F, 100.0f) << "the last good save is untouched";
    EXPECT_EQ(OrvoPrefs::GetFloat("player_stats_gold"), 250.0f) << "the change stays in memory";

    // A failed rename: the complete temporary file is left behind, the old save stays in place.
    store->file().setWriteFaults([](eng::WriteStep s) { return s == eng::WriteStep::Rename; }, true);
    OrvoPrefs::SetFloat("player_stats_gold", 300);
    scene->step(12, 0.01f);
    EXPECT_TRUE(std::filesystem::exists(save_path() + ".tmp"));
    EXPECT_EQ(on_device()->at(0).F, 100.0f);

    // The disk has room again: the next change writes everything.
    store->file().setWriteFaults({});
    OrvoPrefs::SetInt("later", 1);
    scene->step(12, 0.01f);
    auto saved = on_device();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->at(0).F, 300.0f);
    EXPECT_EQ(saved->size(), 2u);
}

TEST_F(Store, ASaveKilledBeforeItsRenameLeavesTheLastGoodProgressForTheNextStart) {
    OrvoPrefs* store = start();
    OrvoPrefs::SetFloat("player_stats_gold", 100);
    store->SaveData(true);
    // The process dies after writing the temporary file: every later rename of this run fails,
    // as none of them would happen.
    store->file().setWriteFaults([](eng::WriteStep s) { return s == eng::WriteStep::Rename; }, true);
    OrvoPrefs::SetFloat("player_stats_gold", 999);
    store->SaveData(true);
    scene.reset();
    ASSERT_TRUE(std::filesystem::exists(save_path() + ".tmp"));
    start();
    EXPECT_EQ(OrvoPrefs::GetFloat("player_stats_gold"), 100.0f);
}

TEST(StoreAccess, WithoutAStoreReadsGiveTheMissingValuesAndChangesDoNothing) {
    testing_support::TestWorld t;
    ASSERT_TRUE(t.build(R"([{"name": "empty"}])"));
    EXPECT_EQ(OrvoPrefs::_DATA(), nullptr);
    OrvoPrefs::SetInt("a", 1);
    EXPECT_FALSE(OrvoPrefs::HasKey("a"));
    EXPECT_EQ(OrvoPrefs::GetString("a"), std::optional<std::string>("null"));
}

TEST_F(Store, AStoreThatNeverLoadedTheSaveDoesNotWriteOverIt) {
    OrvoPrefs* store = start();
    OrvoPrefs::SetFloat("player_stats_gold", 700);
    store->SaveData(true);
    scene = std::make_unique<testing_support::TestWorld>();
    ASSERT_TRUE(scene->build(R"([{"name": "prefs", "components": [{"type": "OrvoPrefs"}]}])"));
    OrvoPrefs::SetInt("something", 1);  // nobody started this store
    scene->step(12, 0.01f);
    scene.reset();
    start();
    EXPECT_EQ(OrvoPrefs::GetFloat("player_stats_gold"), 700.0f);
}

TEST_F(Store, AChangeMadeBeforeTheStoreIsLiveIsWrittenOnceItIs) {
    scene = std::make_unique<testing_support::TestWorld>();
    ASSERT_TRUE(scene->build(R"([
      {"name": "hub", "components": [{"type": "early_store_user", "STORE": {"ref": "prefs", "type": "OrvoPrefs"}}]},
      {"name": "prefs", "components": [{"type": "OrvoPrefs"}]}
    ])"));
    scene->step(12, 0.01f);
    EXPECT_EQ(save_lines(), 1);
    auto saved = on_device();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->at(0).name, "seeded_before_the_store_woke");
}

TEST(StoreRecords, MalformedEntryBytesAreRefused) {
    std::vector<OrvoPrefs::_data> records{{"a", 1, 2.0f, std::nullopt}, {"b", -3, 0.5f, std::string("t")}};
    std::vector<std::uint8_t> bytes = OrvoPrefs::encode_records(records);
    std::vector<OrvoPrefs::_data> back;
    ASSERT_TRUE(OrvoPrefs::decode_records(bytes, back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].S, std::optional<std::string>("t"));
    EXPECT_EQ(back[0].S, std::nullopt);
    std::vector<OrvoPrefs::_data> untouched{{"keep", 0, 0, std::nullopt}};
    for (size_t cut : {size_t(0), size_t(3), bytes.size() - 1}) {
        std::vector<std::uint8_t> shorter(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_FALSE(OrvoPrefs::decode_records(shorter, untouched)) << cut;
    }
    bytes[0] = 0xff;  // a record count far beyond the bytes
    EXPECT_FALSE(OrvoPrefs::decode_records(bytes, untouched));
    EXPECT_EQ(untouched.size(), 1u);
}

TEST(StoreRecords, AWriterKeptAcrossWritesGivesTheSameBytesAsAFreshOne) {
    const std::vector<OrvoPrefs::_data> many{{"longer_name_than_a_short_text", 1, 2.0f, std::string("text")},
                                             {"b", -3, 0.5f, std::nullopt}};
    const std::vector<OrvoPrefs::_data> few{{"a", 7, 1.5f, std::nullopt}};
    eng::BinaryWriter kept;
    OrvoPrefs::encode_records(many, kept);
    EXPECT_EQ(kept.bytes(), OrvoPrefs::encode_records(many));
    // The next write replaces what the writer held: nothing of the longer list is left behind.
    OrvoPrefs::encode_records(few, kept);
    EXPECT_EQ(kept.bytes(), OrvoPrefs::encode_records(few));
    std::vector<OrvoPrefs::_data> back;
    ASSERT_TRUE(OrvoPrefs::decode_records(kept.bytes(), back));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].I, 7);
}

// The authoring asset: a known key changes only the asset, a new key saves the whole list into the
// store's save file; loading takes the file's list back.
TEST_F(Store, TheAuthoringAssetSavesItsListOnANewKeyAndLoadsTheSavedList) {
    start();
    OrvoPrefsData asset;
    asset.SetInt("a", 1);
    auto saved = on_device();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 1u);
    EXPECT_EQ((*saved)[0].name, "a");
    EXPECT_EQ((*saved)[0].I, 1);

    asset.SetFloat("a", 2.5f);  // an existing key: the asset only
    saved = on_device();
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)[0].F, 0.0f);
    EXPECT_EQ(asset.GetFloat("a"), 2.5f);
    EXPECT_EQ(asset.GetString("a"), std::nullopt) << "a record without text";
    EXPECT_EQ(asset.GetString("b"), std::optional<std::string>("null"));
    EXPECT_EQ(asset.GetInt("b"), 0);

    asset.SaveData();
    OrvoPrefsData other;
    other.LoadData();
    ASSERT_EQ(other.DATA.size(), 1u);
    EXPECT_EQ(other.GetFloat("a"), 2.5f);
    EXPECT_TRUE(other.HasKey("a"));

    other.DeleteAll();
    saved = on_device();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->empty());
}

}  // namespace

ENG_KIND(early_store_user)
